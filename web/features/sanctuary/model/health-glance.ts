import { fillTemplate } from "@core/i18n/fill-template";
import type { VitalityTrend } from "@features/shadow";
import type { SanctuaryLabels } from "./labels";

export type ReadingTone = "primary" | "warning" | "destructive" | "frost" | "muted";

export interface Finding {
  label: string;
  severity: string | null;
}

export interface HealthGlanceInput {
  vitality: number | null;
  /** How vitality moved over the snapshots of the last days; only direction and delta are read. */
  trend?: Pick<VitalityTrend, "direction" | "delta"> | null;
  resting?: boolean;
  /** The day dormancy ends, already written for people ("1 Mar"). */
  restingUntil?: string | null;
  findings?: readonly Finding[];
  findingTone?: ReadingTone;
}

export interface HealthGlance {
  kind: "resting" | "calibrating" | "score";
  value: string;
  tone: ReadingTone;
  /** The gauge's fill, 0 to 100. */
  fill: number;
  note: string;
  /** Null leaves the note in the quiet colour. */
  noteTone: ReadingTone | null;
  spoken: string;
}

const SEVERITY_WEIGHT: Readonly<Record<string, number>> = { high: 3, moderate: 2 };

/** The label of the worst finding; the first of equals wins. */
export function topFinding(findings: readonly Finding[]): string | null {
  let top: { label: string; weight: number } | null = null;
  for (const finding of findings) {
    const label = finding.label.trim();
    if (!label || finding.severity === "none") continue;
    const weight = SEVERITY_WEIGHT[finding.severity ?? ""] ?? 1;
    if (!top || weight > top.weight) top = { label, weight };
  }
  return top?.label ?? null;
}

type Band = "optimal" | "watch" | "critical";
const BAND_TONE: Readonly<Record<Band, ReadingTone>> = {
  optimal: "primary",
  watch: "warning",
  critical: "destructive",
};

const bandOf = (score: number): Band =>
  score < 40 ? "critical" : score < 70 ? "watch" : "optimal";

function trendWord(trend: HealthGlanceInput["trend"], labels: SanctuaryLabels["health"]) {
  if (!trend?.direction) return null;
  const n = Math.abs(trend.delta ?? 0);
  if (trend.direction === "steady" || n === 0) return labels.steady;
  return fillTemplate(trend.direction === "improving" ? labels.up : labels.down, { n });
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

function findingsSpoken(input: HealthGlanceInput, labels: SanctuaryLabels["health"]): string {
  const shown = (input.findings ?? []).filter(
    (finding) => finding.label.trim() !== "" && finding.severity !== "none",
  );
  const finding = topFinding(shown);
  if (!finding) return "";
  const template = shown.length === 1 ? labels.oneFinding : labels.findings;
  return fillTemplate(template, { count: shown.length, finding });
}

/** A card's health reading: the score and its word, or why there is none. */
export function healthGlance(
  input: HealthGlanceInput,
  labels: SanctuaryLabels["health"],
): HealthGlance {
  const finding = topFinding(input.findings ?? []);
  const findingTone = finding ? (input.findingTone ?? "destructive") : null;
  const tail = findingsSpoken(input, labels);
  const vitality =
    typeof input.vitality === "number" && Number.isFinite(input.vitality) ? input.vitality : null;

  if (input.resting) {
    const until = input.restingUntil?.trim() || null;
    return {
      kind: "resting",
      value: labels.resting,
      tone: "frost",
      fill: vitality ?? 0,
      note: finding ?? (until ? fillTemplate(labels.restingUntil, { date: until }) : ""),
      noteTone: findingTone,
      spoken:
        (until ? fillTemplate(labels.restingUntilSpoken, { date: until }) : labels.restingSpoken) +
        tail,
    };
  }
  if (vitality === null) {
    return {
      kind: "calibrating",
      value: labels.none,
      tone: "muted",
      fill: 0,
      note: finding ?? labels.calibrating,
      noteTone: findingTone,
      spoken: labels.calibratingSpoken + tail,
    };
  }
  const score = Math.round(Math.min(100, Math.max(0, vitality)));
  const band = bandOf(score);
  const word = labels[band];
  const trend = trendWord(input.trend, labels);
  const falling = input.trend?.direction === "declining" && input.trend.delta !== 0;
  return {
    kind: "score",
    value: String(score),
    tone: BAND_TONE[band],
    fill: score,
    note: finding ?? trend ?? word,
    noteTone: findingTone ?? (falling ? "warning" : null),
    spoken:
      fillTemplate(labels.spoken, { label: labels.label, score, word: word.toLowerCase() }) +
      (trend ? fillTemplate(labels.spokenTrend, { trend: capitalised(trend) }) : "") +
      tail,
  };
}
