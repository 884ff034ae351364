import { lightVerdict, type LightVerdict } from "@features/plants";
import { finite, section, words, type Doc } from "./doc";

export const AMBIENT_SOURCES = [
  "plant_sensor",
  "weather",
  "zone_sensor",
  "weather_indoor_proxy",
  "assumed",
] as const;
export type AmbientSource = (typeof AMBIENT_SOURCES)[number];

/** How a reading came about, as the page words it. */
export type ReadingOrigin =
  "measured" | "room" | "estimate" | "local" | "proxy" | "assumed" | "modeled";

export interface ShadowReadings {
  moisture: number | null;
  moistureStatus: string | null;
  temperature: number | null;
  humidity: number | null;
  source: AmbientSource | null;
  lightVerdict: LightVerdict | null;
  nutritionStatus: string | null;
}

export function shadowReadings(state: Doc | null | undefined): ShadowReadings {
  const weather = section(state ?? null, "last_simulation_weather");
  const source = words(weather?.source);
  return {
    moisture: finite(state?.virtual_moisture),
    moistureStatus: words(state?.moisture_status),
    temperature: finite(weather?.temperature),
    humidity: finite(weather?.humidity),
    source: (AMBIENT_SOURCES as readonly string[]).includes(source ?? "")
      ? (source as AmbientSource)
      : null,
    lightVerdict: state ? lightVerdict(state) : null,
    nutritionStatus: words(state?.nutrition_status),
  };
}

export function temperatureOrigin(source: AmbientSource | null): ReadingOrigin {
  switch (source) {
    case "plant_sensor":
    case "zone_sensor":
      return "measured";
    case "weather":
      return "local";
    case "weather_indoor_proxy":
      return "proxy";
    case "assumed":
      return "assumed";
    default:
      return "modeled";
  }
}

export function humidityOrigin(source: AmbientSource | null): ReadingOrigin {
  if (source === "zone_sensor") return "room";
  if (source === "plant_sensor") return "estimate";
  return temperatureOrigin(source);
}

export type TempBand = "cool" | "warm" | "inRange" | "modeled";

export function tempBand(t: number, min: number | null, max: number | null): TempBand {
  if (min !== null && t < min) return "cool";
  if (max !== null && t > max) return "warm";
  return min !== null || max !== null ? "inRange" : "modeled";
}

export type ShadowStatus = "syncing" | "offline" | "active" | "calibrating";

export function shadowStatus({
  loading,
  error,
  vitalityScore,
  hasForesight,
}: {
  loading: boolean;
  error: boolean;
  vitalityScore: number | null;
  hasForesight: boolean;
}): ShadowStatus {
  if (loading) return "syncing";
  if (error) return "offline";
  return vitalityScore !== null || hasForesight ? "active" : "calibrating";
}

export const STATUS_DISPLAY: Readonly<Record<string, string>> = {
  healthy: "Healthy",
  diseased: "Needs care",
  dead: "Critical",
  observation: "Observe",
  stable: "Stable",
  declining: "Declining",
  improving: "Improving",
  warning: "Warning",
  critical: "Critical",
  pending: "Calibrating",
  thirsty: "Thirsty",
};

/** The model's status word for people; unknown words are title-cased. */
export function statusWord(
  word: string,
  translated: Readonly<Record<string, string>> = STATUS_DISPLAY,
): string {
  const key = word.trim().toLowerCase();
  const known = Object.hasOwn(translated, key) ? translated[key] : undefined;
  if (known) return known;
  return word
    .split(/[\s_]+/)
    .filter((part) => part !== "")
    .map((part) => part.charAt(0).toUpperCase() + part.slice(1).toLowerCase())
    .join(" ");
}
