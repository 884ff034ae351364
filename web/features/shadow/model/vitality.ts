import { deriveStatus, type Specimen } from "@features/plants";

export const THRIVING_MIN = 70;
export const STRUGGLING_MIN = 40;

export type VitalityBand = "critical" | "watch" | "optimal";
export type VitalityTone = "primary" | "warning" | "destructive";
export type VitalityPillTone = VitalityTone | "muted";

const isScore = (score: number | null | undefined): score is number =>
  typeof score === "number" && Number.isFinite(score);

export function vitalityBand(score: number): VitalityBand {
  if (score < STRUGGLING_MIN) return "critical";
  if (score < THRIVING_MIN) return "watch";
  return "optimal";
}

const BAND_TONE: Readonly<Record<VitalityBand, VitalityTone>> = {
  optimal: "primary",
  watch: "warning",
  critical: "destructive",
};

export const vitalityTone = (score: number | null | undefined): VitalityTone =>
  isScore(score) ? BAND_TONE[vitalityBand(score)] : "primary";

export const vitalityPillTone = (score: number | null | undefined): VitalityPillTone =>
  isScore(score) ? BAND_TONE[vitalityBand(score)] : "muted";

export type VitalityLabels = Readonly<Record<VitalityBand | "unassessed", string>>;

export const vitalityLabel = (score: number | null | undefined, labels: VitalityLabels): string =>
  isScore(score) ? labels[vitalityBand(score)] : labels.unassessed;

/** The rounded mean of the scored specimens; null when none is scored. */
export function deriveEcosystemVitality(
  specimens: readonly { vitality_score?: number | null; vitalityScore?: number | null }[],
): number | null {
  const scores = specimens
    .map((specimen) => specimen.vitality_score ?? specimen.vitalityScore)
    .filter(isScore);
  if (scores.length === 0) return null;
  return Math.round(scores.reduce((sum, score) => sum + score, 0) / scores.length);
}

export const countThriving = (specimens: readonly Pick<Specimen, "vitality_score">[]): number =>
  specimens.filter((specimen) => (specimen.vitality_score ?? 0) >= THRIVING_MIN).length;

export function countNeedsAttention(specimens: readonly Specimen[], nowMs = Date.now()): number {
  return specimens.filter((specimen) => {
    const status = deriveStatus(specimen, nowMs);
    return status === "attention" || status === "observation";
  }).length;
}
