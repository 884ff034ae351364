import { describe, expect, it } from "vitest";
import {
  pickSuggestions,
  placeWord,
  suggestionCandidates,
  suggestionSeed,
} from "@features/onboarding/suggestions";
import { sanctuarySuggestions } from "@features/onboarding/use-sanctuary-suggestions";
import { initialOnboardingData, type OnboardingData } from "@features/onboarding/wizard-data";
import { tEn } from "@core/i18n/english";

describe("placeWord", () => {
  it.each([
    ["Lisbon, Portugal", "Lisbon"],
    ["  New   York / NY", "New York"],
    ["Kyoto · Japan", "Kyoto"],
    ["Oslo | Norway", "Oslo"],
    ["", ""],
  ])("%j → %j", (location, word) => {
    expect(placeWord(location)).toBe(word);
  });
});

describe("suggestionSeed", () => {
  it.each([
    [["abc"], 96354],
    [["a", "b"], 97159],
    // 31-fold growth overflows 32 bits; the result is the magnitude of the wrapped value.
    [
      ["Lisbon, Portugal", "steward", "kitchen", "", "0"],
      Math.abs(javaHash("Lisbon, Portugal|steward|kitchen||0")),
    ],
  ])("%j → %d", (parts, seed) => {
    expect(suggestionSeed(parts)).toBe(seed);
  });
});

// An independent reading of the hash with exact integers, wrapped to 32 bits at the end.
function javaHash(text: string): number {
  let hash = 0n;
  for (const unit of Array.from({ length: text.length }, (_, at) => text.charCodeAt(at))) {
    hash = BigInt.asIntN(32, 31n * hash + BigInt(unit));
  }
  return Number(hash);
}

describe("suggestionCandidates", () => {
  it("drops templates that need a missing value, tidies blanks and keeps the first of repeats", () => {
    expect(
      suggestionCandidates(
        ["{place} Grove", "The {zone}  Sanctuary ", "The {zone} Sanctuary", "The Glasshouse", "  "],
        { place: "", zone: "Kitchen" },
      ),
    ).toEqual(["The Kitchen Sanctuary", "The Glasshouse"]);
  });
});

describe("pickSuggestions", () => {
  it.each([
    [["a", "b", "c", "d"], 6, 3, ["c", "d", "a"]],
    [["a", "b"], 1, 3, ["b", "a"]],
    [[], 5, 3, []],
  ])("%j from seed %d", (candidates, seed, count, picked) => {
    expect(pickSuggestions(candidates, seed, count)).toEqual(picked);
  });
});

describe("sanctuarySuggestions", () => {
  const t = (key: string, fallback?: string) => tEn("onboarding", key, fallback);
  const data = (change: Partial<OnboardingData>) => ({
    ...initialOnboardingData("en", "UTC"),
    ...change,
  });

  it("without place or room offers the generic names that need neither", () => {
    const names = sanctuarySuggestions(data({}), 0, 3, t);
    expect([...names].sort()).toEqual([
      "Evergreen Rooms",
      "The Glasshouse",
      "The Home Conservatory",
    ]);
  });

  it("fills the style's templates with the place and the first indoor room", () => {
    const all = sanctuarySuggestions(
      data({
        namingStyle: "botanical",
        location: "Lisbon, Portugal",
        indoorZones: ["kitchen"],
        outdoorZones: ["patio"],
      }),
      0,
      20,
      t,
    );
    expect(all).toHaveLength(8);
    expect(all).toEqual(
      expect.arrayContaining([
        "Lisbon Conservatory",
        "The Kitchen Herbarium",
        "Hortus Lisbon",
        "The Kitchen Sanctuary",
      ]),
    );
  });

  it("takes the outdoor area when no room is indoor, and shuffling moves the window", () => {
    const answers = data({ outdoorZones: ["front_porch"] });
    const first = sanctuarySuggestions(answers, 0, 3, t);
    const shuffled = sanctuarySuggestions(answers, 1, 3, t);
    expect(first.concat(shuffled).some((name) => name.includes("Front Porch"))).toBe(true);
    expect(shuffled).not.toEqual(first);
  });
});
