// Growth intent: how the user's choice to push growth, keep it, or slow it stretches each
// specimen's feeding and photo intervals and brings watering forward. A plant in poor health, or
// one resting for the season, is not pushed.
import type { CareIntent, GrowthIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import type { CareAction } from "./actions";
import { currentSeason, isDormantNow, type Season } from "./dormancy";

export const POOR_HEALTH_VITALITY = 40;

export const FEED_MULTIPLIER: Readonly<Record<GrowthIntent, number>> = {
  promote: 0.7,
  maintain: 1,
  slow: 1.5,
};
export const FEED_FLOOR_DAYS = 7;
export const FEED_CEILING_DAYS = 90;

export const PHOTO_MULTIPLIER: Readonly<Record<GrowthIntent, number>> = {
  promote: 0.75,
  maintain: 1,
  slow: 1.25,
};
export const PHOTO_FLOOR_DAYS = 7;
export const PHOTO_CEILING_DAYS = 45;

export const WATER_PROMOTE_MAX_SHIFT_DAYS = 3;
export const WATER_PROMOTE_CYCLE_SHARE = 0.15;
export const WATER_DROUGHT_SOIL_MIN_PCT = 20;
export const WATER_DROUGHT_NEED = 0.8;

export const ROTATE_INTERVAL_DAYS = 7;
export const MIST_INTERVAL_DAYS = 2;
export const EXTRA_INTERVAL_DAYS = { rotate: ROTATE_INTERVAL_DAYS, mist: MIST_INTERVAL_DAYS };

export const DEFAULT_CARE_INTENT: CareIntent = { intent: "maintain", hemisphere: "northern" };

/** What the intent schedule reads of a specimen. */
export interface IntentInput {
  fertilizingIntervalDays: number | null;
  photoIntervalDays: number | null;
  wateringCycleDays: number | null;
  soilMinPct: number | null;
  waterNeed: number | null;
  dormantSeasons: readonly string[] | null;
  status: string | null;
  clinicalStatus: string | null;
  vitality: number | null;
}

export type IntentOverride = "poor_health" | "dormant";

export interface IntentSchedule {
  intent: GrowthIntent;
  effectiveIntent: GrowthIntent;
  override: IntentOverride | null;
  fertilizingIntervalDays: number | null;
  photoIntervalDays: number | null;
  /** Days to move the model's next watering by: zero or negative. */
  wateringShiftDays: number;
}

const finiteOrNull = (value: string | null): number | null => {
  if (value === null || value.trim() === "") return null;
  const parsed = Number(value);
  return Number.isFinite(parsed) ? parsed : null;
};

// A projected specimen never changes, and every derivation reads its intent input again.
const inputBySpecimen = new WeakMap<Specimen, IntentInput>();

export function intentInputOf(specimen: Specimen): IntentInput {
  let input = inputBySpecimen.get(specimen);
  if (!input) {
    input = readIntentInput(specimen);
    inputBySpecimen.set(specimen, input);
  }
  return input;
}

function readIntentInput(specimen: Specimen): IntentInput {
  return {
    fertilizingIntervalDays: specimen.fertilizing_interval_days,
    photoIntervalDays: specimen.photo_interval_days,
    wateringCycleDays: specimen.watering_cycle_days ?? specimen.watering_interval_days,
    soilMinPct: specimen.soil_min,
    waterNeed: finiteOrNull(specimen.water_need),
    dormantSeasons: specimen.dormant_seasons,
    status: specimen.health_status,
    clinicalStatus: specimen.clinical_status,
    vitality: specimen.vitality_score,
  };
}

function isPoorHealth(input: IntentInput): boolean {
  return (
    input.status === "declining" ||
    input.status === "dead" ||
    input.clinicalStatus === "diseased" ||
    (input.vitality !== null &&
      Number.isFinite(input.vitality) &&
      input.vitality < POOR_HEALTH_VITALITY)
  );
}

export function effectiveIntent(
  input: IntentInput,
  careIntent: CareIntent,
  nowMs: number,
): { intent: GrowthIntent; override: IntentOverride | null } {
  const chosen = careIntent.intent;
  if (chosen === "maintain") return { intent: chosen, override: null };
  if (isPoorHealth(input)) return { intent: "maintain", override: "poor_health" };
  if (chosen === "promote" && isDormantNow(input.dormantSeasons, careIntent.hemisphere, nowMs))
    return { intent: "maintain", override: "dormant" };
  return { intent: chosen, override: null };
}

/**
 * A base interval stretched or shrunk by the multiplier, never past the floor when shrinking or
 * the ceiling when stretching, and never moved across them when the base already lies beyond.
 */
export function scaleInterval(
  base: number | null,
  multiplier: number,
  floor: number,
  ceiling: number,
): number | null {
  if (base === null || !Number.isFinite(base) || base <= 0) return null;
  const scaled = base * multiplier;
  if (multiplier < 1) return Math.max(scaled, Math.min(base, floor));
  if (multiplier > 1) return Math.min(scaled, Math.max(base, ceiling));
  return base;
}

const isFiniteNumber = (value: number | null): value is number =>
  value !== null && Number.isFinite(value);

function isDroughtTolerant(input: IntentInput): boolean {
  return (
    (isFiniteNumber(input.soilMinPct) && input.soilMinPct < WATER_DROUGHT_SOIL_MIN_PCT) ||
    (isFiniteNumber(input.waterNeed) && input.waterNeed < WATER_DROUGHT_NEED)
  );
}

function wateringShiftDays(input: IntentInput, intent: GrowthIntent): number {
  const cycle = input.wateringCycleDays;
  if (intent !== "promote" || !isFiniteNumber(cycle) || cycle <= 0 || isDroughtTolerant(input))
    return 0;
  return -Math.min(WATER_PROMOTE_MAX_SHIFT_DAYS, cycle * WATER_PROMOTE_CYCLE_SHARE);
}

export function intentSchedule(
  input: IntentInput,
  careIntent: CareIntent,
  nowMs: number,
): IntentSchedule {
  const { intent, override } = effectiveIntent(input, careIntent, nowMs);
  return {
    intent: careIntent.intent,
    effectiveIntent: intent,
    override,
    fertilizingIntervalDays: scaleInterval(
      input.fertilizingIntervalDays,
      FEED_MULTIPLIER[intent],
      FEED_FLOOR_DAYS,
      FEED_CEILING_DAYS,
    ),
    photoIntervalDays: scaleInterval(
      input.photoIntervalDays,
      PHOTO_MULTIPLIER[intent],
      PHOTO_FLOOR_DAYS,
      PHOTO_CEILING_DAYS,
    ),
    wateringShiftDays: wateringShiftDays(input, intent),
  };
}

// A specimen's schedule changes only with the intent chosen, the hemisphere and the season (which
// decides dormancy), so each specimen keeps the last one it was asked for.
interface RememberedSchedule {
  intent: GrowthIntent;
  hemisphere: CareIntent["hemisphere"];
  season: Season;
  schedule: IntentSchedule;
}
const scheduleBySpecimen = new WeakMap<Specimen, RememberedSchedule>();

export function scheduleFor(
  specimen: Specimen,
  careIntent: CareIntent,
  nowMs: number,
): IntentSchedule {
  const season = currentSeason(careIntent.hemisphere, nowMs);
  const remembered = scheduleBySpecimen.get(specimen);
  if (
    remembered?.intent === careIntent.intent &&
    remembered.hemisphere === careIntent.hemisphere &&
    remembered.season === season
  )
    return remembered.schedule;
  const schedule = intentSchedule(intentInputOf(specimen), careIntent, nowMs);
  scheduleBySpecimen.set(specimen, {
    intent: careIntent.intent,
    hemisphere: careIntent.hemisphere,
    season,
    schedule,
  });
  return schedule;
}

/** The days between two of a care under the intent: what the care notices quote. */
export function careIntervalDays(
  specimen: Specimen,
  action: CareAction,
  careIntent: CareIntent,
  nowMs: number = Date.now(),
): number | null {
  if (action === "rotate" || action === "mist") return EXTRA_INTERVAL_DAYS[action];
  const input = intentInputOf(specimen);
  const schedule = intentSchedule(input, careIntent, nowMs);
  if (action === "fertilizing") return schedule.fertilizingIntervalDays;
  if (action === "photo") return schedule.photoIntervalDays;
  const cycle = input.wateringCycleDays;
  return isFiniteNumber(cycle) && cycle > 0 ? cycle + schedule.wateringShiftDays : null;
}

/** A day count as the notices quote it: a whole number of at least 1. */
export function roundCareDays(days: number | null | undefined): number | null {
  if (days == null || !Number.isFinite(days) || days <= 0) return null;
  return Math.max(1, Math.round(days));
}
