import { isPropagating, propagationStage } from "./propagation";
import { hasRecordedSymptom } from "./shadow";
import { text } from "./coerce";
import type { Specimen } from "./specimen";
import { SPECIMEN_WORDS } from "./words";

export type SpecimenStatus = "thriving" | "attention" | "observation" | "propagating";

export type StatusTone = "primary" | "destructive" | "warning" | "propagation";

export const STATUS_LABEL: Readonly<Record<SpecimenStatus, string>> = SPECIMEN_WORDS.status;

export const STATUS_TONE: Readonly<Record<SpecimenStatus, StatusTone>> = {
  thriving: "primary",
  attention: "destructive",
  observation: "warning",
  propagating: "propagation",
};

type Bucket = "critical" | "warning" | "attention" | "healthy";

// Worst first: the order in which two words are weighed against each other.
const BUCKET_ORDER: readonly Bucket[] = ["critical", "warning", "attention", "healthy"];

const BUCKET_OF_WORD: Readonly<Record<string, Bucket>> = {
  critical: "critical",
  dead: "critical",
  diseased: "critical",
  warning: "warning",
  declining: "warning",
  thirsty: "attention",
  observation: "attention",
  pending: "attention",
  healthy: "healthy",
  stable: "healthy",
  improving: "healthy",
  propagating: "healthy",
  germinating: "healthy",
};

const bucketOf = (word: string | null): Bucket | null =>
  (word !== null && Object.hasOwn(BUCKET_OF_WORD, word) ? BUCKET_OF_WORD[word] : null) ?? null;

const STATUS_OF_BUCKET: Readonly<Record<Bucket, SpecimenStatus>> = {
  critical: "attention",
  warning: "attention",
  attention: "observation",
  healthy: "thriving",
};

export type StatusFields = Pick<
  Specimen,
  | "health_status"
  | "clinical_status"
  | "state"
  | "twin_state"
  | "growth_origin"
  | "created_at"
  | "propagated_via"
  | "propagation_outcome"
>;

/** The one status word a specimen shows, from the model's word and the clinical finding. */
export function deriveStatus(specimen: StatusFields, nowMs: number = Date.now()): SpecimenStatus {
  const modelWord =
    specimen.health_status ?? text(specimen.state.status) ?? text(specimen.twin_state.status);
  // A clinical "observation" without a recorded symptom is the model hedging, not a finding.
  const clinicalWord =
    specimen.clinical_status === "observation" && !hasRecordedSymptom(specimen.state)
      ? null
      : specimen.clinical_status;
  const buckets = [bucketOf(modelWord), bucketOf(clinicalWord)];
  const worst = BUCKET_ORDER.find((bucket) => buckets.includes(bucket));
  const status = worst ? STATUS_OF_BUCKET[worst] : "observation";
  return status === "thriving" && isPropagating(propagationStage(specimen, nowMs))
    ? "propagating"
    : status;
}
