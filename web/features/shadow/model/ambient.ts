// The air around the plant that its page shows: the model's last reading, unless the plant's
// environment has a fresh reading of both temperature and humidity.
import type { AmbientSource } from "./readings";

export const LIVE_AMBIENT_MAX_AGE_MS = 4 * 3_600_000;

export interface AmbientEnvironment {
  /** Where the air readings come from. */
  air: "weather" | "sensors" | null;
  measuresTemperature: boolean;
  measuresHumidity: boolean;
  latest: { temperature: number | null; humidity: number | null; recordedAt: string | null } | null;
}

export interface HeroAmbient {
  temperature: number | null;
  humidity: number | null;
  source: AmbientSource | null;
  live: boolean;
}

export function heroAmbient(
  model: { temperature: number | null; humidity: number | null; source: AmbientSource | null },
  environment: AmbientEnvironment | null,
  nowMs: number,
): HeroAmbient {
  const latest = environment?.latest;
  const at = latest?.recordedAt ? Date.parse(latest.recordedAt) : Number.NaN;
  const fresh = !Number.isNaN(at) && nowMs - at <= LIVE_AMBIENT_MAX_AGE_MS;
  if (environment && latest && fresh && latest.temperature !== null && latest.humidity !== null) {
    let source: AmbientSource | null = null;
    if (environment.air === "weather") source = "weather";
    else if (environment.air === "sensors" && environment.measuresTemperature)
      source = environment.measuresHumidity ? "zone_sensor" : "plant_sensor";
    if (source)
      return { temperature: latest.temperature, humidity: latest.humidity, source, live: true };
  }
  return { ...model, live: false };
}
