import { growthIntentOf, hemisphereOf, type CareIntent, type GrowthIntent } from "../care-intent";
import {
  parseNotificationPreferences,
  type NotificationPreferences,
} from "../notification-preferences";
import type { Units } from "@core/i18n/units";

export const INTERFACE_TIERS = ["seedling", "steward", "curator"] as const;
export type InterfaceTier = (typeof INTERFACE_TIERS)[number];
const DEFAULT_INTERFACE_TIER: InterfaceTier = "steward";

export function asInterfaceTier(value: unknown): InterfaceTier {
  return value === "seedling" || value === "curator" ? value : DEFAULT_INTERFACE_TIER;
}

export function asUnits(value: unknown): Units | null {
  return value === "metric" || value === "imperial" ? value : null;
}

/** The `profiles` row as the page uses it. */
export interface Profile {
  interfaceTier: InterfaceTier;
  growthIntent: GrowthIntent;
  careIntent: CareIntent;
  weatherEnabled: boolean;
  propagationEnabled: boolean;
  hasPets: boolean;
  units: Units | null;
  latitude: number | null;
  longitude: number | null;
  location: string | null;
  timezone: string | null;
  sanctuaryName: string | null;
  displayName: string | null;
  avatarUrl: string | null;
  namingStyle: string | null;
  preferredLanguage: string | null;
  notificationPreferences: NotificationPreferences;
  smartWatering: boolean;
  smartFertilizing: boolean;
  smartPhotos: boolean;
  smartRotate: boolean;
  smartMist: boolean;
  rotateEnabled: boolean;
  mistEnabled: boolean;
  rainAutoWater: boolean;
  sensorAutoWater: boolean;
  seasonalCare: boolean;
  outdoorZonesEnabled: boolean;
  navLegendSeen: boolean;
  appPromoDismissals: Readonly<Record<string, string>>;
  /** The user confirmed their age and accepted the terms. */
  ageAttested: boolean;
  hasCompletedOnboarding: boolean;
  /** The wizard version the user last finished; 0 when never. */
  onboardingVersion: number;
}

export type ProfileRow = Readonly<Record<string, unknown>>;

/** The account has no `profiles` row: nothing can be shown, and nothing was written. */
export class MissingProfileError extends Error {
  constructor() {
    super("this account has no profile");
    this.name = "MissingProfileError";
  }
}

const text = (value: unknown) => (typeof value === "string" ? value : null);
const number = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? value : null;
const flag = (value: unknown, fallback: boolean) => (typeof value === "boolean" ? value : fallback);

function dismissals(value: unknown): Record<string, string> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return {};
  return Object.fromEntries(
    Object.entries(value).filter(
      (entry): entry is [string, string] => typeof entry[1] === "string" && entry[1] !== "",
    ),
  );
}

export function mapProfileRow(row: ProfileRow): Profile {
  const latitude = number(row.latitude);
  const location = text(row.location);
  const growthIntent = growthIntentOf(row);
  return {
    interfaceTier: asInterfaceTier(row.interface_tier),
    growthIntent,
    careIntent: { intent: growthIntent, hemisphere: hemisphereOf(latitude, location) },
    weatherEnabled: flag(row.weather_enabled, false),
    propagationEnabled: flag(row.propagation_enabled, false),
    hasPets: flag(row.has_pets, false),
    units: asUnits(row.units),
    latitude,
    longitude: number(row.longitude),
    location,
    timezone: text(row.timezone),
    sanctuaryName: text(row.sanctuary_name),
    displayName: text(row.display_name),
    avatarUrl: text(row.avatar_url),
    namingStyle: text(row.naming_style),
    preferredLanguage: text(row.preferred_language),
    notificationPreferences: parseNotificationPreferences(row.notification_preferences),
    smartWatering: flag(row.smart_watering_enabled, true),
    smartFertilizing: flag(row.smart_fertilizing_enabled, true),
    smartPhotos: flag(row.smart_photos_enabled, true),
    smartRotate: flag(row.smart_rotate_enabled, true),
    smartMist: flag(row.smart_mist_enabled, true),
    rotateEnabled: flag(row.rotate_enabled, false),
    mistEnabled: flag(row.mist_enabled, false),
    rainAutoWater: flag(row.rain_auto_water_enabled, false),
    sensorAutoWater: flag(row.sensor_auto_water_enabled, false),
    seasonalCare: flag(row.seasonal_care_enabled, false),
    outdoorZonesEnabled: flag(row.outdoor_zones_enabled, false),
    navLegendSeen: row.nav_legend_seen_at != null,
    appPromoDismissals: dismissals(row.app_promo_dismissals),
    ageAttested: Boolean(row.age_attested_at),
    hasCompletedOnboarding: flag(row.has_completed_onboarding, false),
    onboardingVersion: number(row.onboarding_version) ?? 0,
  };
}
