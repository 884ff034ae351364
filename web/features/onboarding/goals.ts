import type { InterfaceTier } from "@features/account";

export const GOALS = ["thrive", "grow", "collect", "rescue"] as const;
export type Goal = (typeof GOALS)[number];

export const GROWTH_INTENTS = ["promote", "maintain", "slow"] as const;
export type GrowthIntent = (typeof GROWTH_INTENTS)[number];
export const DEFAULT_GROWTH_INTENT: GrowthIntent = "maintain";

export function asGrowthIntent(value: unknown): GrowthIntent {
  return GROWTH_INTENTS.includes(value as GrowthIntent)
    ? (value as GrowthIntent)
    : DEFAULT_GROWTH_INTENT;
}

/** The known goals among the values, in their canonical order, each once. */
export function asGoals(value: unknown): Goal[] {
  if (!Array.isArray(value)) return [];
  return GOALS.filter((goal) => value.includes(goal));
}

export interface GoalDefaults {
  interfaceTier: InterfaceTier;
  growthIntent: GrowthIntent;
}

export function defaultsForGoals(goals: readonly Goal[]): GoalDefaults {
  const has = (goal: Goal) => goals.includes(goal);
  let interfaceTier: InterfaceTier = "steward";
  if (has("collect")) interfaceTier = "curator";
  else if (has("grow")) interfaceTier = "steward";
  else if (has("thrive") || has("rescue")) interfaceTier = "seedling";
  return { interfaceTier, growthIntent: has("grow") ? "promote" : "maintain" };
}

/** A struggling plant is looked at first; everyone else starts at the collection. */
export function firstRouteForGoals(goals: readonly Goal[]): string {
  return goals.includes("rescue") ? "/capture" : "/sanctuary";
}
