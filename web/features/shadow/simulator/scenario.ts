import {
  computeVitality,
  HYDRATION_CRITICAL_PERCENT,
  HYDRATION_RECOVERY_PERCENT,
  YELLOWING_PERCENT,
  type NutritionStatus,
  type StressModifier,
} from "./vitality";
import { daysUntilMoisture, dryingTrigger, FULL_MOISTURE, moistureAfter } from "./moisture";

export const CARE_ACTIONS = ["water", "mist", "feed", "light"] as const;
export type ScenarioAction = (typeof CARE_ACTIONS)[number];
export type ScenarioActions = Readonly<Record<ScenarioAction, boolean>>;

export const SCENARIO_HORIZONS = [7, 14, 30] as const;
export type ScenarioHorizon = (typeof SCENARIO_HORIZONS)[number];
export const DEFAULT_SCENARIO_HORIZON: ScenarioHorizon = 14;

export const NO_ACTIONS: ScenarioActions = { water: false, mist: false, feed: false, light: false };

export const DEFAULT_DEPLETION_PCT = 6;
export const MIST_DEPLETION_FACTOR = 0.85;
export const THRIVING_BAND = { min: 70, max: 100 } as const;
const CRITICAL_VITALITY = 45;

export interface SimulatorInput {
  nowVitality: number;
  /** Null when the model has no reading: the pot is taken as full. */
  virtualMoisture: number | null;
  /** The model's rate; 0 or less means unknown. */
  dailyDepletionPct: number;
  wateringIntervalDays: number | null;
  nutritionStatus: NutritionStatus | null;
  stressModifier: StressModifier | null;
  status: string | null;
  temperature: number | null;
  tempMinC: number | null;
  criticallyDryDays: number | null;
  propagationDaysLeft: number | null;
}

export type ImpactReason = "soil-ok" | "no-effect" | "nutrition-ok" | "no-stress";
export interface ActionImpact {
  pts: number;
  inert: ImpactReason | null;
}

export type PulseKind =
  | "rehydration"
  | "turgor"
  | "yellowing"
  | "leaf-drop"
  | "critical"
  | "humidity"
  | "growth"
  | "exposure";
export type PulseTone = "hydration" | "primary" | "warning" | "destructive";
export interface ScenarioPulse {
  day: number;
  kind: PulseKind;
  tone: PulseTone;
}

export type RecommendationKind = "recovery" | "maintain" | "decline";

export interface ScenarioResult {
  points: number;
  withPlan: number[];
  doNothing: number[];
  /** Moisture per day under the plan and without it, unrounded. */
  moistureWithPlan: number[];
  moistureDoNothing: number[];
  projectedFloor: number;
  baselineFloor: number;
  endMoisture: number;
  baselineEndMoisture: number;
  delta: number;
  baselineDelta: number;
  onSchedule: boolean;
  cycleDays: number | null;
  impacts: Readonly<Record<ScenarioAction, ActionImpact>>;
  band: { min: number; max: number };
  activeCount: number;
  pulses: ScenarioPulse[];
  recommendation: { kind: RecommendationKind; projectedFloor: number; horizonDays: number };
}

interface Path {
  vitality: number[];
  moisture: number[];
}

const LIGHTER_STRESS: Readonly<Record<StressModifier, StressModifier>> = {
  severe: "moderate",
  moderate: "mild",
  mild: "none",
  none: "none",
};

const knownInterval = (days: number | null): number | null => (days && days > 0 ? days : null);

function simulatePath(input: SimulatorInput, actions: ScenarioActions, horizon: number): Path {
  const modelRate = input.dailyDepletionPct > 0 ? input.dailyDepletionPct : DEFAULT_DEPLETION_PCT;
  const rate = actions.mist ? modelRate * MIST_DEPLETION_FACTOR : modelRate;
  const interval = knownInterval(input.wateringIntervalDays);
  const trigger = dryingTrigger(interval, input.dailyDepletionPct > 0 ? modelRate : null);
  const start = input.virtualMoisture ?? FULL_MOISTURE;
  const nutrition =
    actions.feed && (input.nutritionStatus === null || input.nutritionStatus === "depleted")
      ? "normal"
      : input.nutritionStatus;
  const stress =
    actions.light && input.stressModifier
      ? LIGHTER_STRESS[input.stressModifier]
      : input.stressModifier;
  const alreadyDry =
    input.criticallyDryDays && input.criticallyDryDays > 0 ? input.criticallyDryDays : 0;
  const toCritical = (from: number) =>
    daysUntilMoisture(from, HYDRATION_CRITICAL_PERCENT, rate, trigger);
  const days = Math.max(0, Math.round(horizon));
  const path: Path = { vitality: [], moisture: [] };
  for (let d = 0; d <= days; d += 1) {
    const sinceSoak = actions.water ? (interval ? d % interval : d) : d;
    const moisture = Math.min(
      FULL_MOISTURE,
      Math.max(0, moistureAfter(actions.water ? FULL_MOISTURE : start, rate, trigger, sinceSoak)),
    );
    let dryDays: number;
    if (actions.water) dryDays = Math.max(0, sinceSoak - toCritical(FULL_MOISTURE));
    else if (start <= HYDRATION_CRITICAL_PERCENT) dryDays = alreadyDry + d;
    else dryDays = Math.max(0, d - toCritical(start));
    const left = input.propagationDaysLeft;
    // A cutting still rooting is kept moist by its set-up, not by the schedule.
    if (left !== null && left > 0) dryDays = d < left ? 0 : Math.min(dryDays, d - left);
    path.moisture.push(moisture);
    path.vitality.push(
      computeVitality({
        moisture,
        stressModifier: stress,
        nutritionStatus: nutrition,
        status: input.status,
        temperature: input.temperature,
        tempMinC: input.tempMinC,
        criticallyDryDays: dryDays,
        wateringIntervalDays: interval,
      }),
    );
  }
  return path;
}

const floorOf = (values: readonly number[], fallback: number) =>
  values.length > 0 ? Math.min(...values) : fallback;

const clampScore = (value: number) => Math.min(100, Math.max(0, Math.round(value)));

function inertReason(action: ScenarioAction, input: SimulatorInput): ImpactReason {
  switch (action) {
    case "water":
      return "soil-ok";
    case "feed":
      return input.nutritionStatus === "depleted" ? "no-effect" : "nutrition-ok";
    case "light":
      return input.stressModifier && input.stressModifier !== "none" ? "no-effect" : "no-stress";
    case "mist":
      return "no-effect";
  }
}

function firstDay(values: readonly number[], test: (value: number) => boolean): number | null {
  const index = values.findIndex(test);
  return index === -1 ? null : index;
}

function pulsesOf(actions: ScenarioActions, plan: Path, horizon: number): ScenarioPulse[] {
  const pulses: ScenarioPulse[] = [];
  const add = (day: number | null, kind: PulseKind, tone: PulseTone) => {
    if (day !== null && day <= horizon) pulses.push({ day, kind, tone });
  };
  const third = Math.round(horizon / 3);
  if (actions.water) {
    add(0, "rehydration", "hydration");
    const recovered = firstDay(plan.vitality, (value) => value >= THRIVING_BAND.min);
    if (recovered !== null && recovered > 0) add(recovered, "turgor", "primary");
  } else {
    add(
      firstDay(plan.moisture, (value) => value < YELLOWING_PERCENT),
      "yellowing",
      "warning",
    );
    add(
      firstDay(plan.moisture, (value) => value <= HYDRATION_CRITICAL_PERCENT),
      "leaf-drop",
      "destructive",
    );
    add(
      firstDay(plan.vitality, (value) => value < CRITICAL_VITALITY),
      "critical",
      "destructive",
    );
  }
  if (actions.mist) add(third, "humidity", "hydration");
  if (actions.feed) add(Math.round(horizon * 0.55), "growth", "primary");
  if (actions.light && !actions.water) add(third, "exposure", "warning");
  return pulses.sort((a, b) => a.day - b.day);
}

const needsHelp = (path: Path) =>
  (path.moisture[0] ?? FULL_MOISTURE) < HYDRATION_RECOVERY_PERCENT ||
  (path.vitality[0] ?? 100) < THRIVING_BAND.min;

/** The specimen's vitality over the horizon with the chosen care and without any. */
export function simulateCareScenario(
  input: SimulatorInput,
  actions: ScenarioActions,
  horizon: number,
): ScenarioResult {
  const plan = simulatePath(input, actions, horizon);
  const bare = simulatePath(input, NO_ACTIONS, horizon);
  const now = clampScore(input.nowVitality);
  const projectedFloor = floorOf(plan.vitality, now);
  const baselineFloor = floorOf(bare.vitality, now);
  const interval = knownInterval(input.wateringIntervalDays);
  const activeCount = CARE_ACTIONS.filter((action) => actions[action]).length;

  const impacts = Object.fromEntries(
    CARE_ACTIONS.map((action) => {
      const floorWith = floorOf(
        simulatePath(input, { ...actions, [action]: true }, horizon).vitality,
        now,
      );
      const floorWithout = floorOf(
        simulatePath(input, { ...actions, [action]: false }, horizon).vitality,
        now,
      );
      const pts = Math.max(0, floorWith - floorWithout);
      return [action, { pts, inert: pts === 0 ? inertReason(action, input) : null }];
    }),
  ) as Record<ScenarioAction, ActionImpact>;

  let kind: RecommendationKind = "maintain";
  if (needsHelp(bare)) kind = activeCount > 0 && !needsHelp(plan) ? "recovery" : "decline";

  const last = (values: readonly number[]) => Math.round(values[values.length - 1] ?? 0);
  return {
    points: plan.vitality.length,
    withPlan: plan.vitality,
    doNothing: bare.vitality,
    moistureWithPlan: plan.moisture,
    moistureDoNothing: bare.moisture,
    projectedFloor,
    baselineFloor,
    endMoisture: last(plan.moisture),
    baselineEndMoisture: last(bare.moisture),
    delta: projectedFloor - now,
    baselineDelta: baselineFloor - now,
    onSchedule: actions.water && interval !== null,
    cycleDays: interval,
    impacts,
    band: { ...THRIVING_BAND },
    activeCount,
    pulses: pulsesOf(actions, plan, Math.max(0, Math.round(horizon))),
    recommendation: { kind, projectedFloor, horizonDays: horizon },
  };
}
