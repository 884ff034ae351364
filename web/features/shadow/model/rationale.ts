import { formatRelativeLong } from "@core/i18n/dates";
import type { ShadowText } from "../shadow-text";
import type { ScheduleRationale } from "./foresight";

/** A learned factor this close to 1 says nothing about the plant. */
export const LEARNED_FACTOR_MARGIN = 0.05;

export interface RationaleView {
  source: string;
  rate: string | null;
  evidence: string;
  confidenceLabel: string;
  confidence: string | null;
  learned: string | null;
  footer: string[];
}

const oneDecimal = (value: number) => (Math.round(value * 10) / 10).toFixed(1);

function evidenceOf(rationale: ScheduleRationale, text: ShadowText): string {
  const { source, observed } = rationale;
  if (source === "model") return text("rationale.modelEvidence");
  const samples = observed?.sampleCount ?? null;
  const hours = observed?.spanHours ?? null;
  const detailed = samples !== null && hours !== null;
  if (source === "manual")
    return detailed
      ? text("rationale.manualEvidence", { samples, hours: Math.round(hours) })
      : text("rationale.manualShort");
  return detailed
    ? text("rationale.sensorEvidence", { samples, hours: Math.round(hours) })
    : text("rationale.sensorShort");
}

function learnedOf(rationale: ScheduleRationale, text: ShadowText): string | null {
  const factor = rationale.correctionFactor;
  if (rationale.source !== "model" || factor === null || factor <= 0) return null;
  if (Math.abs(factor - 1) < LEARNED_FACTOR_MARGIN) return null;
  return factor > 1
    ? text("rationale.faster", { n: oneDecimal(factor) })
    : text("rationale.slower", { n: oneDecimal(1 / factor) });
}

/** The schedule rationale card's lines. */
export function rationaleView(rationale: ScheduleRationale, text: ShadowText): RationaleView {
  const measured = rationale.source !== "model";
  const pct = rationale.confidence === null ? null : Math.round(rationale.confidence * 100);
  const footer: string[] = [];
  if (rationale.intervalDays !== null && rationale.intervalDays > 0)
    footer.push(text("rationale.cycle", { days: Math.round(rationale.intervalDays) }));
  if (rationale.nextWateringOn)
    footer.push(text("rationale.next", { when: formatRelativeLong(rationale.nextWateringOn) }));
  if (rationale.intervalChangeReason)
    footer.push(text("rationale.changed", { reason: rationale.intervalChangeReason }));
  return {
    source: text(`rationale.source.${rationale.source}`),
    rate:
      rationale.ratePerDay === null
        ? null
        : text("rationale.rate", { rate: oneDecimal(rationale.ratePerDay) }),
    evidence: evidenceOf(rationale, text),
    confidenceLabel: text(measured ? "rationale.confidenceLabel" : "rationale.freshnessLabel"),
    confidence:
      pct === null
        ? null
        : text(measured ? "rationale.confidence" : "rationale.freshness", { pct }),
    learned: learnedOf(rationale, text),
    footer,
  };
}
