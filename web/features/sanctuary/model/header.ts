import { fillTemplate } from "@core/i18n/fill-template";
import type { SanctuaryLabels } from "./labels";
import type { PresentedSpecimen } from "./present-specimen";
import type { ReadingTone } from "./health-glance";

export interface SanctuaryHeader {
  eyebrow: string;
  headline: string;
  subtitle: string;
  /** The collection's mean vitality, rounded; null while none is scored. */
  ring: number | null;
  ringTone: ReadingTone;
}

export interface HeaderContext {
  sanctuaryName: string | null;
  firstName: string | null;
  /** The local hour, 0 to 23. */
  hour: number;
}

const EMAIL = /\S+@\S+/;

/**
 * The first word of the first name-like value: the profile's display name, then the account's
 * first, given, full and plain names; addresses never greet anybody.
 */
export function greetingName(candidates: readonly unknown[]): string | null {
  for (const candidate of candidates) {
    if (typeof candidate !== "string") continue;
    const text = candidate.trim();
    if (!text || EMAIL.test(text)) continue;
    const word = (text.split(/\s+/)[0] ?? "").replace(/[,;:]+$/, "");
    if (word) return word;
  }
  return null;
}

function greeting(hour: number, name: string | null, labels: SanctuaryLabels["header"]) {
  const words = hour < 12 ? labels.morning : hour < 18 ? labels.afternoon : labels.evening;
  return name ? `${words}, ${name}.` : `${words}.`;
}

function subtitle(
  specimens: readonly Pick<PresentedSpecimen, "status">[],
  loading: boolean,
  labels: SanctuaryLabels["header"],
) {
  if (loading) return labels.subtitlePending;
  if (specimens.length === 0) return labels.subtitleEmpty;
  const needing = specimens.filter(
    (presented) => presented.status === "attention" || presented.status === "observation",
  ).length;
  if (needing === 0) return labels.subtitleCalm;
  return needing === 1 ? labels.subtitleOne : fillTemplate(labels.subtitleMany, { count: needing });
}

function meanVitality(specimens: readonly Pick<PresentedSpecimen, "vitality">[]): number | null {
  const scores = specimens
    .map((presented) => presented.vitality)
    .filter((score): score is number => typeof score === "number" && Number.isFinite(score));
  if (scores.length === 0) return null;
  return Math.round(scores.reduce((sum, score) => sum + score, 0) / scores.length);
}

const ringToneOf = (ring: number | null): ReadingTone =>
  ring === null ? "muted" : ring < 40 ? "destructive" : ring < 70 ? "warning" : "primary";

export function deriveSanctuaryHeader(
  specimens: readonly Pick<PresentedSpecimen, "status" | "vitality">[],
  loading: boolean,
  labels: SanctuaryLabels,
  context: HeaderContext,
): SanctuaryHeader {
  const words = labels.header;
  const name = context.sanctuaryName?.trim() || words.eyebrow;
  const count = specimens.length;
  const tail = loading
    ? words.loading
    : `${count} ${count === 1 ? words.specimen : words.specimens}`;
  const ring = loading ? null : meanVitality(specimens);
  return {
    eyebrow: `${name} · ${tail}`,
    headline: greeting(context.hour, context.firstName, words),
    subtitle: subtitle(specimens, loading, words),
    ring,
    ringTone: ringToneOf(ring),
  };
}
