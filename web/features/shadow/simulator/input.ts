// The simulator's input, read from a specimen and its shadow.
import { isPropagating, propagationStage, specimenSoil, type Specimen } from "@features/plants";
import { finite, words, type Doc } from "../model/doc";
import type { ShadowForesight } from "../model/foresight";
import type { ShadowReadings } from "../model/readings";
import type { SimulatorInput } from "./scenario";
import type { NutritionStatus, StressModifier } from "./vitality";
import { HYDRATION_CRITICAL_PERCENT } from "./vitality";

const NUTRITION: readonly string[] = ["depleted", "normal", "rich", "excess"];
const STRESS: readonly string[] = ["none", "mild", "moderate", "severe"];
const DAY_MS = 86_400_000;

export interface SimulatorSource {
  specimen: Specimen;
  state: Doc | null;
  vitalityScore: number | null;
  foresight: ShadowForesight | null;
  readings: ShadowReadings;
  lastWateredAt: string | null;
  nowMs: number;
}

/** Whether the shadow carries enough for a simulation: a score and a moisture reading. */
export function hasShadowSim({ state, vitalityScore, foresight }: SimulatorSource): boolean {
  const moisture = finite(state?.virtual_moisture) ?? foresight?.moisture?.virtual ?? null;
  return vitalityScore !== null && moisture !== null;
}

export function simulatorInput(source: SimulatorSource): SimulatorInput | null {
  if (!hasShadowSim(source)) return null;
  const { specimen, state, foresight, readings, lastWateredAt, nowMs } = source;
  const modelMoisture = finite(state?.virtual_moisture) ?? foresight?.moisture?.virtual ?? null;
  const soil = specimenSoil(specimen, lastWateredAt, nowMs);
  const moisture = soil?.value ?? modelMoisture;
  const stress = words(state?.stress_modifier);
  const nutrition = words(state?.nutrition_status);
  const drySince = words(state?.critically_dry_since);
  const drySinceMs = drySince ? Date.parse(drySince) : Number.NaN;
  const stage = propagationStage(specimen, nowMs);
  return {
    nowVitality: source.vitalityScore as number,
    virtualMoisture: moisture,
    dailyDepletionPct: foresight?.moisture?.depletionPerDay ?? 0,
    wateringIntervalDays: finite(state?.current_watering_interval_days),
    nutritionStatus:
      nutrition && NUTRITION.includes(nutrition) ? (nutrition as NutritionStatus) : null,
    stressModifier: stress && STRESS.includes(stress) ? (stress as StressModifier) : null,
    status: foresight?.trend?.direction ?? words(state?.status),
    temperature: readings.temperature,
    tempMinC: specimen.temp_min,
    criticallyDryDays:
      moisture !== null && moisture <= HYDRATION_CRITICAL_PERCENT && !Number.isNaN(drySinceMs)
        ? Math.max(0, (nowMs - drySinceMs) / DAY_MS)
        : null,
    propagationDaysLeft:
      stage && isPropagating(stage) ? Math.max(0, stage.windowDays - stage.daysIn) : null,
  };
}
