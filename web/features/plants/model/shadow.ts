import { parseDocument, section, text, type Doc } from "./coerce";

/** The model's document, given as an object or as JSON text; anything else is empty. */
export const parseShadowState = (value: unknown): Doc => parseDocument(value);

// Answers the model gives when it found nothing; they must never raise a flag.
const EMPTY_ANSWERS = new Set([
  "none",
  "no pests",
  "no pest",
  "no disease",
  "n/a",
  "na",
  "unknown",
  "healthy",
  "nothing",
  "not applicable",
  "no issues",
  "no issues detected",
]);

/** The text when it says something, trimmed; null for blanks and "nothing found" answers. */
export function meaningful(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  if (trimmed === "" || EMPTY_ANSWERS.has(trimmed.toLowerCase())) return null;
  return trimmed;
}

export function hasRecordedSymptom(shadow: Doc): boolean {
  return meaningful(section(shadow, "disease_info")?.visible_symptoms) !== null;
}

export function diseaseDetail(shadow: Doc): string | null {
  const disease = section(shadow, "disease_info");
  if (!disease) return null;
  const symptoms = meaningful(disease.visible_symptoms);
  if (symptoms) return symptoms;
  if (Array.isArray(disease.likely_diseases)) {
    const named = disease.likely_diseases
      .map(meaningful)
      .filter((name): name is string => name !== null);
    if (named.length > 0) return named.join(", ");
  }
  return meaningful(disease.immediate_actions);
}

function pestAnsweredNone(pest: Doc): boolean {
  const type = text(pest.type);
  const severity = text(pest.severity);
  return type !== null && severity !== null && !meaningful(type) && !meaningful(severity);
}

export function pestDetail(shadow: Doc): string | null {
  const pest = section(shadow, "pest_info");
  if (!pest || pestAnsweredNone(pest)) return null;
  return (
    meaningful(pest.type) ?? meaningful(pest.visible_evidence) ?? meaningful(pest.treatment) ?? null
  );
}

export type LightVerdict = "adequate" | "insufficient" | "excessive";

/** The photo's verdict on the light, from the word or the older yes/no answer. */
export function lightVerdict(shadow: Doc): LightVerdict | null {
  const assessment = section(shadow, "lighting_assessment");
  if (!assessment) return null;
  const verdict = assessment.verdict;
  if (verdict === "adequate" || verdict === "insufficient" || verdict === "excessive")
    return verdict;
  if (assessment.is_sufficient === true) return "adequate";
  if (assessment.is_sufficient === false) return "insufficient";
  return null;
}
