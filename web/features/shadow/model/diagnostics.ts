// The read-outs of the last photo diagnosis that the specimen's page shows.
import { meaningful } from "@features/plants";
import type { ShadowText } from "../shadow-text";
import { bool, finite, section, words, type Doc } from "./doc";

export const GRADE_STALE_AFTER_DAYS = 14;
const DAY_MS = 86_400_000;

export interface GradeAge {
  days: number | null;
  stale: boolean;
}

export function gradeAge(calibratedAt: string | null | undefined, nowMs: number): GradeAge {
  const at = calibratedAt ? Date.parse(calibratedAt) : Number.NaN;
  if (Number.isNaN(at)) return { days: null, stale: true };
  const days = Math.max(0, Math.floor((nowMs - at) / DAY_MS));
  return { days, stale: days >= GRADE_STALE_AFTER_DAYS };
}

/** "Graded 3d ago", and "Needs re-check" after it when the grading is stale or undated. */
export function gradeAgeText(grade: GradeAge, text: ShadowText): string {
  const age =
    grade.days === null
      ? text("diagnostics.gradeUnknown")
      : grade.days === 0
        ? text("diagnostics.gradedToday")
        : text("diagnostics.gradedDays", { n: grade.days });
  return grade.stale ? `${age} · ${text("diagnostics.recheck")}` : age;
}

export function speciesMismatch(state: Doc | null | undefined): { reason: string | null } | null {
  if (state?.is_species_mismatch !== true) return null;
  return { reason: words(state.mismatch_reason) };
}

export interface FertilizerAdvice {
  type: string | null;
  npk: string | null;
  frequency: string | null;
  isPaused: boolean;
  seasonalAdjustment: string | null;
  seasons: string[];
  isLiquid: boolean | null;
}

export function fertilizerAdvice(state: Doc | null | undefined): FertilizerAdvice | null {
  const advice = section(state ?? null, "fertilizer_recommendation");
  if (!advice) return null;
  const seasons = Array.isArray(advice.recommended_seasons)
    ? advice.recommended_seasons.map(words).filter((season): season is string => season !== null)
    : [];
  const result: FertilizerAdvice = {
    type: words(advice.type),
    npk: words(advice.npk),
    frequency: words(advice.frequency),
    isPaused: advice.is_paused === true,
    seasonalAdjustment: words(advice.seasonal_adjustment),
    seasons,
    isLiquid: bool(advice.is_liquid),
  };
  const carries =
    result.type ||
    result.npk ||
    result.frequency ||
    result.isPaused ||
    result.seasonalAdjustment ||
    seasons.length > 0 ||
    result.isLiquid !== null;
  return carries ? result : null;
}

export interface DiagnosticFinding {
  kind: "pest" | "disease";
  title: string | null;
  evidence: string | null;
  actions: string | null;
}

export interface DiagnosticReadings {
  confidence: number | null;
  status: string | null;
  findings: DiagnosticFinding[];
  interventions: string[];
  narrative: string | null;
  grade: GradeAge;
}

/** Lower case with punctuation runs collapsed, so that an action repeated as an intervention matches. */
const comparable = (value: string) =>
  value
    .toLowerCase()
    .replace(/[^\p{L}\p{N}]+/gu, " ")
    .trim();

function findingsOf(state: Doc): DiagnosticFinding[] {
  const findings: DiagnosticFinding[] = [];
  const pest = section(state, "pest_info");
  const disease = section(state, "disease_info");
  const pestAnsweredNone =
    pest !== null &&
    words(pest.type) !== null &&
    words(pest.severity) !== null &&
    meaningful(pest.type) === null &&
    meaningful(pest.severity) === null;
  const pestFinding: DiagnosticFinding | null =
    pest && !pestAnsweredNone
      ? {
          kind: "pest",
          title: meaningful(pest.type),
          evidence: meaningful(pest.visible_evidence),
          actions: meaningful(pest.treatment),
        }
      : null;
  const diseases = Array.isArray(disease?.likely_diseases)
    ? disease.likely_diseases.map(meaningful).filter((name): name is string => name !== null)
    : [];
  const diseaseFinding: DiagnosticFinding | null = disease
    ? {
        kind: "disease",
        title: diseases.length > 0 ? diseases.join(", ") : null,
        evidence: meaningful(disease.visible_symptoms),
        actions: meaningful(disease.immediate_actions),
      }
    : null;
  const counts = (finding: DiagnosticFinding | null): finding is DiagnosticFinding =>
    finding !== null && Boolean(finding.title || finding.evidence || finding.actions);
  // A pest that spreads comes first: it threatens the rest of the collection.
  const ordered =
    pest?.is_contagious === true ? [pestFinding, diseaseFinding] : [diseaseFinding, pestFinding];
  for (const finding of ordered) if (counts(finding)) findings.push(finding);
  return findings;
}

export function diagnosticReadings(
  state: Doc | null | undefined,
  lastDiagnosticAt: string | null,
  nowMs: number,
): DiagnosticReadings | null {
  if (!state) return null;
  const diagnosis = section(state, "diagnosis");
  const rawConfidence = finite(diagnosis?.confidence_score);
  const confidence =
    rawConfidence === null
      ? null
      : rawConfidence > 0 && rawConfidence <= 1
        ? Math.round(rawConfidence * 100)
        : Math.round(rawConfidence);
  const findings = findingsOf(state);
  const given = new Set(
    findings.flatMap((finding) => (finding.actions ? [comparable(finding.actions)] : [])),
  );
  const interventions = Array.isArray(diagnosis?.technical_interventions)
    ? diagnosis.technical_interventions
        .map(words)
        .filter((step): step is string => step !== null && !given.has(comparable(step)))
    : [];
  const narrative =
    findings.length > 0
      ? null
      : (words(section(state, "health_trend")?.observation) ??
        words(state.trend_analysis) ??
        words(section(state, "lighting_assessment")?.feedback));
  const status = words(state.health_status) ?? words(diagnosis?.status);
  if (
    confidence === null &&
    status === null &&
    findings.length === 0 &&
    interventions.length === 0 &&
    narrative === null
  )
    return null;
  return {
    confidence,
    status,
    findings,
    interventions,
    narrative,
    grade: gradeAge(lastDiagnosticAt, nowMs),
  };
}
