import { growthIntentOf, hemisphereOf } from "../care-intent";
import type { NotificationPreferences } from "../notification-preferences";
import { asInterfaceTier, asUnits, type Profile } from "./profile";

/** Columns of `profiles` the settings screens write. */
export interface ProfilePatch {
  display_name?: string | null;
  avatar_url?: string | null;
  location?: string | null;
  latitude?: number | null;
  longitude?: number | null;
  timezone?: string | null;
  preferred_language?: string | null;
  units?: string | null;
  naming_style?: string | null;
  interface_tier?: string | null;
  growth_intent?: string | null;
  notification_preferences?: Partial<NotificationPreferences>;
  nav_legend_seen_at?: string | null;
  weather_enabled?: boolean;
  propagation_enabled?: boolean;
  has_pets?: boolean;
  smart_watering_enabled?: boolean;
  smart_fertilizing_enabled?: boolean;
  smart_photos_enabled?: boolean;
  smart_rotate_enabled?: boolean;
  smart_mist_enabled?: boolean;
  rotate_enabled?: boolean;
  mist_enabled?: boolean;
  rain_auto_water_enabled?: boolean;
  sensor_auto_water_enabled?: boolean;
  seasonal_care_enabled?: boolean;
  outdoor_zones_enabled?: boolean;
}

export interface SplitPatch {
  /** Merged into the stored preferences by the backend's procedure. */
  preferences: Record<string, unknown> | null;
  /** Written with one update of the row. */
  columns: Record<string, unknown> | null;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * The preferences column is closed to direct updates: the backend checks every
 * key through its procedure, so it travels apart from the other columns.
 */
export function splitProfilePatch(patch: ProfilePatch): SplitPatch {
  const { notification_preferences: preferences, ...rest } = patch;
  const columns = Object.keys(rest).length > 0 ? { ...rest } : null;
  if (!isObject(preferences)) {
    // A preferences value that is not an object is no column of its own to write.
    return { preferences: null, columns };
  }
  return { preferences: { ...preferences }, columns };
}

type TextField =
  "displayName" | "avatarUrl" | "location" | "timezone" | "preferredLanguage" | "namingStyle";
type FlagField =
  | "weatherEnabled"
  | "propagationEnabled"
  | "hasPets"
  | "smartWatering"
  | "smartFertilizing"
  | "smartPhotos"
  | "smartRotate"
  | "smartMist"
  | "rotateEnabled"
  | "mistEnabled"
  | "rainAutoWater"
  | "sensorAutoWater"
  | "seasonalCare"
  | "outdoorZonesEnabled";

const TEXT_COLUMNS: Readonly<Record<string, TextField>> = {
  display_name: "displayName",
  avatar_url: "avatarUrl",
  location: "location",
  timezone: "timezone",
  preferred_language: "preferredLanguage",
  naming_style: "namingStyle",
};

const FLAG_COLUMNS: Readonly<Record<string, FlagField>> = {
  weather_enabled: "weatherEnabled",
  propagation_enabled: "propagationEnabled",
  has_pets: "hasPets",
  smart_watering_enabled: "smartWatering",
  smart_fertilizing_enabled: "smartFertilizing",
  smart_photos_enabled: "smartPhotos",
  smart_rotate_enabled: "smartRotate",
  smart_mist_enabled: "smartMist",
  rotate_enabled: "rotateEnabled",
  mist_enabled: "mistEnabled",
  rain_auto_water_enabled: "rainAutoWater",
  sensor_auto_water_enabled: "sensorAutoWater",
  seasonal_care_enabled: "seasonalCare",
  outdoor_zones_enabled: "outdoorZonesEnabled",
};

/** What the cached profile should read once the patch is saved; values of the wrong type are left out. */
export function applyProfilePatch(profile: Profile, patch: ProfilePatch): Profile {
  const next: Profile = { ...profile };
  const writable = next as unknown as Record<string, unknown>;
  for (const [column, value] of Object.entries(patch)) {
    const textField = TEXT_COLUMNS[column];
    if (textField && (typeof value === "string" || value === null)) writable[textField] = value;
    const flagField = FLAG_COLUMNS[column];
    if (flagField && typeof value === "boolean") writable[flagField] = value;
  }
  if ("units" in patch && asUnits(patch.units)) next.units = asUnits(patch.units);
  if (typeof patch.interface_tier === "string")
    next.interfaceTier = asInterfaceTier(patch.interface_tier);
  if (typeof patch.latitude === "number" || patch.latitude === null) next.latitude = patch.latitude;
  if (typeof patch.longitude === "number" || patch.longitude === null)
    next.longitude = patch.longitude;
  if (typeof patch.growth_intent === "string")
    next.growthIntent = growthIntentOf({ growth_intent: patch.growth_intent });
  if (typeof patch.nav_legend_seen_at === "string" || patch.nav_legend_seen_at === null)
    next.navLegendSeen = patch.nav_legend_seen_at !== null;
  if ("growth_intent" in patch || "latitude" in patch || "location" in patch) {
    next.careIntent = {
      intent: next.growthIntent,
      hemisphere: hemisphereOf(next.latitude, next.location),
    };
  }
  if (isObject(patch.notification_preferences)) {
    next.notificationPreferences = {
      ...profile.notificationPreferences,
      ...patch.notification_preferences,
    };
  }
  return next;
}
