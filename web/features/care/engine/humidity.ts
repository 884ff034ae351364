// A humidity preference is free text in several languages ("High (60-80%)", "Ridicată",
// "Very high"): the band comes from its words, the range from its figures.

export type HumidityBand = "low" | "medium" | "high" | "very_high";

export interface HumidityProfile {
  band: HumidityBand | null;
  /** The text inside the first parentheses that hold a figure, such as "60-80%". */
  range: string | null;
}

// In the order that settles a tie between two keywords found at the same position.
const BAND_WORDS: readonly (readonly [Exclude<HumidityBand, "very_high">, readonly string[]])[] = [
  ["low", ["low", "scăzut", "scazut", "niedrig", "baja", "faible", "منخفض", "कम", "低"]],
  [
    "medium",
    ["moderate", "moderat", "medium", "medie", "mittel", "media", "moyenne", "متوسط", "मध्यम", "中"],
  ],
  ["high", ["high", "ridicat", "hoch", "alta", "élevé", "elevé", "eleve", "مرتفع", "अधिक", "高"]],
];

const VERY_WORDS = ["very", "foarte", "sehr", "muy", "très", "tres", "非常", "جدا", "बहुत"];

const BAND_RANGE: Readonly<Record<HumidityBand, { min: number; max: number }>> = {
  low: { min: 30, max: 40 },
  medium: { min: 40, max: 60 },
  high: { min: 60, max: 80 },
  very_high: { min: 80, max: 100 },
};

export const humidityBandRange = (band: HumidityBand): { min: number; max: number } =>
  BAND_RANGE[band];

function bandOf(text: string): HumidityBand | null {
  const lower = text.toLowerCase();
  // Parenthesised parts hold ranges, not words.
  const words = lower.replace(/\([^)]*\)/g, " ");
  let found: { band: Exclude<HumidityBand, "very_high">; at: number } | null = null;
  for (const [band, keywords] of BAND_WORDS) {
    for (const keyword of keywords) {
      const at = words.indexOf(keyword);
      if (at >= 0 && (found === null || at < found.at)) found = { band, at };
    }
  }
  if (!found) return null;
  if (found.band === "high" && VERY_WORDS.some((word) => lower.includes(word))) return "very_high";
  return found.band;
}

function rangeOf(text: string): string | null {
  for (const match of text.matchAll(/\(([^)]*)\)/g)) {
    const inside = match[1] ?? "";
    if (/\d/.test(inside)) return inside;
  }
  return null;
}

export function humidityProfile(text: string | null | undefined): HumidityProfile {
  if (!text) return { band: null, range: null };
  return { band: bandOf(text), range: rangeOf(text) };
}
