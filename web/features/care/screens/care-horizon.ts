import type { InterfaceTier } from "@features/account";
import type { CareHorizon } from "../engine/buckets";

/** How far ahead the care lists look for a tier: a beginner sees only what is due now. */
export function careHorizonOf(tier: InterfaceTier): CareHorizon {
  if (tier === "seedling") return "due";
  return tier === "curator" ? "full" : "week";
}
