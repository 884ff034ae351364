// How the page weighs and colours the model's severity words.

export type SeverityTone = "destructive" | "warning" | "hydration";
export type SeverityPillTone = "destructive" | "warning" | "primary";

export function severityWeight(severity: string | null | undefined): number {
  switch (severity) {
    case "critical":
      return 3;
    case "high":
    case "warning":
      return 2;
    case "medium":
      return 1;
    default:
      return 0;
  }
}

export function severityToTone(severity: string | null | undefined): SeverityTone {
  if (severity === "critical" || severity === "high") return "destructive";
  if (severity === "warning" || severity === "medium") return "warning";
  return "hydration";
}

/** The style sheet's colour for a tone. */
export const severityColorToken = (severity: string | null | undefined): string =>
  `var(--color-${severityToTone(severity)})`;

export function worstSeverityPillTone(
  severities: readonly (string | null | undefined)[],
): SeverityPillTone {
  const worst = Math.max(0, ...severities.map(severityWeight));
  if (worst === 3) return "destructive";
  if (worst === 2) return "warning";
  return "primary";
}

export function severityLabelKey(tone: string): "critical" | "warning" | "info" {
  if (tone === "destructive") return "critical";
  if (tone === "warning") return "warning";
  return "info";
}

/** Alerts by weight, heaviest first; equal weights keep their order. */
export function rankAlerts<T extends { severity?: string | null }>(alerts: readonly T[]): T[] {
  return alerts
    .map((alert, index) => ({ alert, index }))
    .sort(
      (a, b) =>
        severityWeight(b.alert.severity) - severityWeight(a.alert.severity) || a.index - b.index,
    )
    .map(({ alert }) => alert);
}

const NOTE_LIMIT = 80;

export function truncateNote(text: string, limit = NOTE_LIMIT): string {
  if (text.length <= limit) return text;
  let cut = text.slice(0, limit);
  const space = cut.lastIndexOf(" ");
  if (space > 0) cut = cut.slice(0, space);
  return `${cut.trimEnd()}…`;
}
