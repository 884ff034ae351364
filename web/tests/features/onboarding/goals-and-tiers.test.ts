import { describe, expect, it } from "vitest";
import {
  asGoals,
  defaultsForGoals,
  firstRouteForGoals,
  type Goal,
} from "@features/onboarding/goals";
import { asInterfaceTier } from "@features/account/profile/profile";
import { densityForTier, tierDefaults } from "@features/onboarding/tiers";

describe("defaultsForGoals", () => {
  it.each<[Goal[], string, string]>([
    [[], "steward", "maintain"],
    [["thrive"], "seedling", "maintain"],
    [["rescue"], "seedling", "maintain"],
    [["grow"], "steward", "promote"],
    [["collect"], "curator", "maintain"],
    [["thrive", "collect"], "curator", "maintain"],
    [["thrive", "grow"], "steward", "promote"],
    [["grow", "collect", "rescue"], "curator", "promote"],
  ])("%j → %s, %s", (goals, interfaceTier, growthIntent) => {
    expect(defaultsForGoals(goals)).toEqual({ interfaceTier, growthIntent });
  });
});

describe("firstRouteForGoals", () => {
  it.each<[Goal[], string]>([
    [[], "/sanctuary"],
    [["thrive", "collect"], "/sanctuary"],
    [["rescue"], "/capture"],
    [["grow", "rescue"], "/capture"],
  ])("%j → %s", (goals, route) => {
    expect(firstRouteForGoals(goals)).toBe(route);
  });
});

describe("asGoals", () => {
  it.each<[unknown, Goal[]]>([
    [
      ["rescue", "thrive", "unknown", "rescue"],
      ["thrive", "rescue"],
    ],
    ["thrive", []],
    [null, []],
  ])("%j → %j", (value, goals) => {
    expect(asGoals(value)).toEqual(goals);
  });
});

describe("tiers", () => {
  it.each([
    ["seedling", "seedling"],
    ["curator", "curator"],
    ["steward", "steward"],
    ["expert", "steward"],
    [null, "steward"],
  ])("asInterfaceTier(%j) → %s", (value, tier) => {
    expect(asInterfaceTier(value)).toBe(tier);
  });

  it.each([
    ["seedling", "minimal", "ring", "short", "due", false, false, false],
    ["steward", "standard", "stats", "medium", "week", true, false, false],
    ["curator", "full", "full", "full", "full", true, true, true],
    ["unknown", "standard", "stats", "medium", "week", true, false, false],
  ])(
    "%s shows %s",
    (
      tier,
      level,
      sanctuaryVitality,
      briefDepth,
      careHorizon,
      insightsNav,
      advancedNav,
      sensors,
    ) => {
      expect(densityForTier(tier)).toEqual({
        level,
        sanctuaryVitality,
        briefDepth,
        careHorizon,
        insightsNav,
        advancedNav,
      });
      expect(tierDefaults(asInterfaceTier(tier)).sensorsEnabled).toBe(sensors);
    },
  );
});
