import type { Specimen } from "@features/plants";

/** What the last diagnosis advised to feed, as the nourish dialog pre-fills it. */
export interface FertilizerAdvice {
  product: string | null;
  npk: string | null;
  isLiquid: boolean | null;
}

const textOf = (value: unknown): string | null =>
  typeof value === "string" && value.trim() !== "" ? value.trim() : null;

/** The diagnosis's feeding advice left in the model's state, or null when it left none. */
export function fertilizerAdviceOf(
  specimen: Pick<Specimen, "shadow_state">,
): FertilizerAdvice | null {
  const advice = specimen.shadow_state.fertilizer_recommendation;
  if (typeof advice !== "object" || advice === null || Array.isArray(advice)) return null;
  const record = advice as Record<string, unknown>;
  const found: FertilizerAdvice = {
    product: textOf(record.type),
    npk: textOf(record.npk),
    isLiquid: typeof record.is_liquid === "boolean" ? record.is_liquid : null,
  };
  return found.product || found.npk || found.isLiquid !== null ? found : null;
}
