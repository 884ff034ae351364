export type HumidityBand = "low" | "medium" | "high" | "very_high";

// Listed in the order that settles a tie between two keywords at the same position.
const KEYWORDS: readonly (readonly [Exclude<HumidityBand, "very_high">, readonly string[]])[] = [
  ["low", ["low", "scăzut", "scazut", "niedrig", "baja", "faible", "منخفض", "कम", "低"]],
  [
    "medium",
    ["moderate", "moderat", "medium", "medie", "mittel", "media", "moyenne", "متوسط", "मध्यम", "中"],
  ],
  ["high", ["high", "ridicat", "hoch", "alta", "élevé", "elevé", "eleve", "مرتفع", "अधिक", "高"]],
];

const VERY = ["very", "foarte", "sehr", "muy", "très", "tres", "非常", "جدا", "बहुत"];

/**
 * The humidity band a preference text names, in any of the shipped languages. Parenthesised
 * parts hold ranges ("(60-80%)"), not words, so they are left out of the search.
 */
export function humidityBand(value: string | null | undefined): HumidityBand | null {
  if (!value) return null;
  const lower = value.toLowerCase();
  const haystack = lower.replace(/\([^)]*\)/g, " ");
  let found: { band: Exclude<HumidityBand, "very_high">; at: number } | null = null;
  for (const [band, words] of KEYWORDS) {
    for (const word of words) {
      const at = haystack.indexOf(word);
      if (at >= 0 && (found === null || at < found.at)) found = { band, at };
    }
  }
  if (!found) return null;
  if (found.band === "high" && VERY.some((word) => lower.includes(word))) return "very_high";
  return found.band;
}
