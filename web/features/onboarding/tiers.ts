import { asInterfaceTier, type InterfaceTier } from "@features/account";

/** Raising it sends every account onboarded under an older version through the wizard again. */
export const CURRENT_ONBOARDING_VERSION = 6;

export type Experience = "new" | "some" | "seasoned";

export const EXPERIENCE_TO_TIER: Readonly<Record<Experience, InterfaceTier>> = {
  new: "seedling",
  some: "steward",
  seasoned: "curator",
};

export const TIER_TO_EXPERIENCE: Readonly<Record<InterfaceTier, Experience>> = {
  seedling: "new",
  steward: "some",
  curator: "seasoned",
};

export function tierDefaults(tier: InterfaceTier): { sensorsEnabled: boolean } {
  return { sensorsEnabled: tier === "curator" };
}

export interface InterfaceDensity {
  level: "minimal" | "standard" | "full";
  sanctuaryVitality: "ring" | "stats" | "full";
  briefDepth: "short" | "medium" | "full";
  careHorizon: "due" | "week" | "full";
  insightsNav: boolean;
  advancedNav: boolean;
}

const DENSITY: Readonly<Record<InterfaceTier, InterfaceDensity>> = {
  seedling: {
    level: "minimal",
    sanctuaryVitality: "ring",
    briefDepth: "short",
    careHorizon: "due",
    insightsNav: false,
    advancedNav: false,
  },
  steward: {
    level: "standard",
    sanctuaryVitality: "stats",
    briefDepth: "medium",
    careHorizon: "week",
    insightsNav: true,
    advancedNav: false,
  },
  curator: {
    level: "full",
    sanctuaryVitality: "full",
    briefDepth: "full",
    careHorizon: "full",
    insightsNav: true,
    advancedNav: true,
  },
};

/** How much of the interface a tier shows; an unknown tier reads as the default one. */
export function densityForTier(tier: unknown): InterfaceDensity {
  return DENSITY[asInterfaceTier(tier)];
}
