import { DEFAULT_STALE_TIME_MS } from "./query-client";

const MINUTE_MS = 60_000;

/** How long each kind of data stays fresh where it differs from the default. */
export const STALE_TIME_MS = {
  default: DEFAULT_STALE_TIME_MS,
  profile: 5 * MINUTE_MS,
  dailyBrief: 5 * MINUTE_MS,
  userSettings: 5 * MINUTE_MS,
  marketingConsent: 5 * MINUTE_MS,
  locations: 5 * MINUTE_MS,
  environment: 5 * MINUTE_MS,
  growthHistory: 5 * MINUTE_MS,
  vitalityTrends: 5 * MINUTE_MS,
  sanctuaryShadows: MINUTE_MS,
  specimenHistory: MINUTE_MS,
  plantImages: MINUTE_MS,
  weather: 30 * MINUTE_MS,
  weatherHistory: 30 * MINUTE_MS,
  // Reference lists that rarely change.
  potSizes: 60 * MINUTE_MS,
  soilTypes: 60 * MINUTE_MS,
  species: 60 * MINUTE_MS,
  // Soil checks of the current cycle are read fresh on every use.
  soilChecks: 0,
} as const;

/** The forecast is also kept longer than other unused entries. */
export const WEATHER_GC_TIME_MS = 60 * MINUTE_MS;
