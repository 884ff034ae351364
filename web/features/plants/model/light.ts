export type LightRequirementClass = "full_sun" | "bright_indirect" | "high" | "low" | "medium";

export type RequirementTier = "low" | "medium" | "bright";

export interface LightRequirement {
  class: LightRequirementClass;
  /** 1 low, 2 medium, 3 for every bright class. */
  rank: 1 | 2 | 3;
}

// Listed in the order that settles a tie between two keywords at the same position.
const KEYWORDS: readonly (readonly [LightRequirementClass, readonly string[]])[] = [
  [
    "full_sun",
    [
      "full sun",
      "full-sun",
      "direct sun",
      "soare",
      "plein soleil",
      "volle sonne",
      "pleno sol",
      "直射",
      "全日照",
    ],
  ],
  [
    "bright_indirect",
    [
      "bright indirect",
      "bright, indirect",
      "indirect",
      "indirectă",
      "indirecta",
      "indirecte",
      "indirekt",
      "間接",
      "散射",
    ],
  ],
  ["high", ["high", "ridicat", "hoch", "alta", "élevé", "अधिक", "高"]],
  ["low", ["low", "shade", "scăzut", "scazut", "ombre", "niedrig", "弱光", "低"]],
  ["medium", ["medium", "moderate", "medie", "mittel", "media", "moyenne", "中"]],
];

const RANK: Readonly<Record<LightRequirementClass, 1 | 2 | 3>> = {
  low: 1,
  medium: 2,
  high: 3,
  bright_indirect: 3,
  full_sun: 3,
};

/**
 * The light a plant asks for, read from free text in any of the shipped languages: the keyword
 * that occurs first decides, so "low to medium" asks for low light. Null when no keyword occurs.
 */
export function lightRequirement(value: string | null | undefined): LightRequirement | null {
  if (!value) return null;
  const haystack = value.toLowerCase().replaceAll("_", " ");
  let found: { class: LightRequirementClass; at: number } | null = null;
  for (const [kind, words] of KEYWORDS) {
    for (const word of words) {
      const at = haystack.indexOf(word);
      if (at >= 0 && (found === null || at < found.at)) found = { class: kind, at };
    }
  }
  return found ? { class: found.class, rank: RANK[found.class] } : null;
}

const TIER_OF_RANK: Readonly<Record<1 | 2 | 3, RequirementTier>> = {
  1: "low",
  2: "medium",
  3: "bright",
};

export function requirementTier(requirement: LightRequirement | null): RequirementTier | null {
  return requirement ? TIER_OF_RANK[requirement.rank] : null;
}
