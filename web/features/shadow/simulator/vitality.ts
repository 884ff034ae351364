// The small vitality formula of the care-scenario simulator: 100 less what dryness, stress,
// hunger, cold and a declining trend cost, then scaled down the longer the pot has been
// critically dry against the plant's own watering rhythm.

export const HYDRATION_CRITICAL_PERCENT = 20;
export const HYDRATION_RECOVERY_PERCENT = 30;
export const YELLOWING_PERCENT = 40;
export const DEFAULT_TEMP_MIN_C = 10;

export type NutritionStatus = "depleted" | "normal" | "rich" | "excess";
export type StressModifier = "none" | "mild" | "moderate" | "severe";

const STRESS_COST: Readonly<Record<StressModifier, number>> = {
  none: 0,
  mild: 5,
  moderate: 12,
  severe: 22,
};

const NUTRITION_COST: Readonly<Record<NutritionStatus, number>> = {
  depleted: 8,
  normal: 0,
  rich: 0,
  excess: 12,
};

/** One simulated day of the plant. */
export interface VitalityDay {
  moisture: number;
  stressModifier: StressModifier | null;
  nutritionStatus: NutritionStatus | null;
  status: string | null;
  temperature: number | null;
  tempMinC: number | null;
  criticallyDryDays: number | null;
  wateringIntervalDays: number | null;
}

const clamp = (value: number, min = 0, max = 100) => Math.min(max, Math.max(min, value));

/** How long a pot may stay critically dry before the plant is lost: three watering cycles. */
export function neglectWindowDays(intervalDays: number | null | undefined): number {
  const window = intervalDays && intervalDays > 0 ? 3 * intervalDays : 7;
  return clamp(window, 7, 120);
}

export function computeVitality(day: VitalityDay): number {
  const { moisture } = day;
  let score = 100;
  if (moisture <= HYDRATION_CRITICAL_PERCENT)
    score -= Math.min(40, 10 + 1.5 * (HYDRATION_CRITICAL_PERCENT - moisture));
  else if (moisture < YELLOWING_PERCENT) score -= 0.25 * (YELLOWING_PERCENT - moisture);
  if (day.stressModifier) score -= STRESS_COST[day.stressModifier];
  if (day.nutritionStatus) score -= NUTRITION_COST[day.nutritionStatus];
  if (day.temperature !== null) {
    const minimum = day.tempMinC ?? DEFAULT_TEMP_MIN_C;
    if (day.temperature < minimum) score -= Math.min(40, 5 * (minimum - day.temperature));
  }
  if (day.status?.toLowerCase() === "declining") score -= 10;
  score = clamp(score);
  const dryDays = day.criticallyDryDays ?? 0;
  if (moisture <= HYDRATION_CRITICAL_PERCENT && dryDays > 0)
    score *= Math.max(0, 1 - dryDays / neglectWindowDays(day.wateringIntervalDays));
  return clamp(Math.round(score));
}
