import { describe, expect, it } from "vitest";
import {
  lightCardView,
  lightRequirement,
  requirementTier,
  type LightMoveTarget,
} from "@features/plants";

describe("lightRequirement", () => {
  it.each([
    ["Bright, indirect light", "bright_indirect", 3],
    ["Low to medium light", "low", 1],
    ["Medium to bright indirect", "medium", 2],
    ["Full sun to partial shade", "full_sun", 3],
    ["partial_shade", "low", 1],
    ["indirect sun, tolerates low", "bright_indirect", 3],
    ["High humidity, direct sun", "high", 3],
    ["Direct sun but low humidity", "full_sun", 3],
    ["Lumière indirecte", "bright_indirect", 3],
    ["Volle Sonne", "full_sun", 3],
    ["半日陰、間接光", "bright_indirect", 3],
    ["Moderate", "medium", 2],
  ])("%s reads as %s", (text, kind, rank) => {
    expect(lightRequirement(text)).toEqual({ class: kind, rank });
  });

  it.each([[null], [""], ["Whatever suits"]])("%j reads as no requirement", (text) => {
    expect(lightRequirement(text)).toBeNull();
  });

  it.each([
    [1, "low"],
    [2, "medium"],
    [3, "bright"],
  ] as const)("rank %d is the %s tier", (rank, tier) => {
    expect(requirementTier({ class: "low", rank })).toBe(tier);
  });
});

const card = (
  shadow: Record<string, unknown>,
  lightRequirementText: string | null,
  moveTarget?: LightMoveTarget,
) =>
  lightCardView({
    specimen: { shadow_state: shadow, light_requirement: lightRequirementText },
    moveTarget,
  });

describe("lightCardView", () => {
  it("says nothing is wrong without a verdict", () => {
    expect(card({}, "Medium")).toMatchObject({
      problem: null,
      advice: null,
      needsAttention: false,
      note: "Profile",
      warning: null,
    });
  });

  it.each([
    ["a sun lover", "Full sun", "Move it nearer a sunny window."],
    ["a plant wanting high light", "High light", "Move it nearer a sunny window."],
    [
      "a plant wanting indirect light",
      "Bright indirect",
      "Move it nearer a window, out of direct sun.",
    ],
  ])("advises %s that gets too little light", (_, wants, advice) => {
    expect(card({ lighting_assessment: { verdict: "insufficient" } }, wants)).toMatchObject({
      problem: "It gets less light than it needs.",
      advice,
      needsAttention: true,
      dim: true,
      note: "Needs more light",
      warning: "Too dim",
    });
  });

  it("advises a plant in too much light", () => {
    expect(card({ lighting_assessment: { verdict: "excessive" } }, "Low")).toMatchObject({
      problem: "It gets more light than it needs.",
      advice: "Move it back from the window, or soften the sun with a sheer curtain.",
      note: "Too bright",
      warning: "Too bright",
    });
  });

  it("names the model's suggested zone over generic advice", () => {
    const view = card(
      {
        lighting_assessment: { verdict: "insufficient" },
        placement_hint: { suggested_zone: "Office" },
      },
      "Medium",
    );
    expect(view.advice).toBe("Move it to Office.");
  });

  it("puts a move target's place in the problem, even when the photo found the light adequate", () => {
    const target: LightMoveTarget = {
      fromZoneId: "z1",
      fromZoneName: "Hallway",
      toZoneName: "Living Room",
      reason: "too_dim",
    };
    const view = card(
      { lighting_assessment: { verdict: "adequate", feedback: "Looks fine" } },
      "Bright indirect",
      target,
    );
    expect(view).toMatchObject({
      problem: "Too dim in Hallway.",
      advice: "Move it to Living Room.",
      needsAttention: true,
      note: "Needs more light",
      warning: "Too dim",
      showFeedback: false,
    });
  });

  it("shows the photo's feedback when there is no move target", () => {
    expect(
      card({ lighting_assessment: { verdict: "adequate", feedback: "Good spot" } }, null),
    ).toMatchObject({
      note: "Sufficient",
      showFeedback: true,
      feedback: "Good spot",
    });
  });
});
