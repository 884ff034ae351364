import { bool, finite, section, unlessEmpty, words, type Doc } from "./doc";

export type DepletionSource = "sensor" | "manual" | "model";

export interface GrowthForesight {
  days: number | null;
  fromHeight: number | null;
  toHeight: number | null;
  fromLeaves: number | null;
  toLeaves: number | null;
  confidence: number | null;
  on: string | null;
}

export interface MoistureForesight {
  virtual: number;
  status: string | null;
  depletionPerDay: number | null;
  wateringConfidence: number | null;
  intervalDays: number | null;
}

export interface ObservedDepletion {
  rate: number;
  confidence: number | null;
  sampleCount: number | null;
  spanHours: number | null;
}

export interface ScheduleRationale {
  source: DepletionSource;
  ratePerDay: number | null;
  observed: ObservedDepletion | null;
  confidence: number | null;
  correctionFactor: number | null;
  intervalChangeReason: string | null;
  intervalDays: number | null;
  nextWateringOn: string | null;
}

export interface PlacementForesight {
  zone: string;
  facing: string | null;
  current: string | null;
  currentScore: number | null;
  suggestedScore: number | null;
  requiredTier: string | null;
}

export interface ShadowForesight {
  calibratedAt: string | null;
  prognosis: string | null;
  trend: { direction: string | null; observation: string | null } | null;
  risk: string | null;
  opportunity: string | null;
  growth: GrowthForesight | null;
  moisture: MoistureForesight | null;
  lighting: { verdict: string | null; feedback: string | null; sufficient: boolean | null } | null;
  placement: PlacementForesight | null;
  rationale: ScheduleRationale | null;
}

const SOURCES: readonly string[] = ["sensor", "manual", "model"];

/** When the model last ran, from its own stamp or the older one. */
export const calibratedAtOf = (state: Doc | null): string | null =>
  words(state?.last_calibrated_at) ?? words(state?.last_v5_calibration);

function growthOf(state: Doc): GrowthForesight | null {
  const projection = section(state, "growth_projection");
  const toHeight = finite(projection?.projected_height);
  const toLeaves = finite(projection?.projected_leaf_count);
  if (toHeight === null && toLeaves === null) return null;
  return {
    days: finite(projection?.days_simulated),
    fromHeight: finite(state.current_height),
    toHeight,
    fromLeaves: finite(state.current_leaf_count),
    toLeaves,
    confidence: finite(projection?.growth_confidence),
    on: words(projection?.projected_date),
  };
}

function rationaleOf(state: Doc): ScheduleRationale | null {
  const source = words(state.depletion_source);
  if (source === null || !SOURCES.includes(source)) return null;
  const observed = section(state, "observed_depletion");
  const observedRate = finite(observed?.ratePerDay);
  return {
    source: source as DepletionSource,
    ratePerDay: finite(state.daily_depletion_percentage),
    observed:
      observedRate === null
        ? null
        : {
            rate: observedRate,
            confidence: finite(observed?.confidence),
            sampleCount: finite(observed?.sampleCount),
            spanHours: finite(observed?.spanHours),
          },
    confidence: finite(state.watering_confidence),
    correctionFactor: finite(state.depletion_correction_factor),
    intervalChangeReason: words(state.interval_change_reason),
    intervalDays: finite(state.current_watering_interval_days),
    nextWateringOn: words(section(state, "next_care_events")?.watering),
  };
}

/** What the model foresees for the plant; null when it has said nothing yet. */
export function shadowForesight(state: Doc | null | undefined): ShadowForesight | null {
  if (!state) return null;
  const diagnosis = section(state, "diagnosis");
  const trend = section(state, "health_trend");
  const foresight = section(state, "foresight");
  const lighting = section(state, "lighting_assessment");
  const hint = section(state, "placement_hint");
  const virtual = finite(state.virtual_moisture);
  const zone = words(hint?.suggested_zone);
  const parts = {
    prognosis: words(diagnosis?.prognosis),
    trend: unlessEmpty({
      direction: words(trend?.direction),
      observation: words(trend?.observation),
    }),
    risk: words(foresight?.next_likely_risk),
    opportunity: words(foresight?.next_opportunity),
    growth: growthOf(state),
    moisture:
      virtual === null
        ? null
        : {
            virtual,
            status: words(state.moisture_status),
            depletionPerDay: finite(state.daily_depletion_percentage),
            wateringConfidence: finite(state.watering_confidence),
            intervalDays: finite(state.current_watering_interval_days),
          },
    lighting: unlessEmpty({
      verdict: words(lighting?.verdict),
      feedback: words(lighting?.feedback),
      sufficient: bool(lighting?.is_sufficient),
    }),
    placement:
      zone === null
        ? null
        : {
            zone,
            facing: words(hint?.suggested_facing),
            current: words(hint?.current_zone),
            currentScore: finite(hint?.current_score),
            suggestedScore: finite(hint?.suggested_score),
            requiredTier: words(hint?.required_tier),
          },
    rationale: rationaleOf(state),
  };
  if (!unlessEmpty(parts)) return null;
  return { calibratedAt: calibratedAtOf(state), ...parts };
}
