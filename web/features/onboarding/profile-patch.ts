import { asGoals, asGrowthIntent } from "./goals";
import { asInterfaceTier } from "@features/account";
import { CURRENT_ONBOARDING_VERSION, tierDefaults } from "./tiers";
import type { OnboardingData } from "./wizard-data";

/** The `profiles` columns a finished wizard writes. */
export function onboardingProfilePatch(
  data: OnboardingData,
  completedAt: Date,
): Record<string, unknown> {
  const tier = asInterfaceTier(data.interfaceTier);
  const displayName = data.displayName?.trim() ?? "";
  const patch: Record<string, unknown> = {
    preferred_language: data.language,
    units: data.units,
    location: data.location.trim(),
    timezone: data.timezone || null,
    weather_enabled: data.weatherEnabled,
    rain_auto_water_enabled: data.rainAutoWaterEnabled && data.weatherEnabled,
    seasonal_care_enabled: data.seasonalCareEnabled,
    naming_style: data.namingStyle,
    // Left unanswered, toxicity warnings stay on.
    has_pets: data.hasPets ?? true,
    goals: asGoals(data.goals),
    indoor_zones_enabled: data.indoorZones.length > 0,
    outdoor_zones_enabled: data.outdoorZones.length > 0,
    sanctuary_name: data.sanctuaryName.trim(),
    growth_intent: asGrowthIntent(data.growthIntent),
    has_completed_onboarding: true,
    interface_tier: tier,
    onboarding_version: CURRENT_ONBOARDING_VERSION,
    onboarding_completed_at: completedAt.toISOString(),
  };
  if (displayName) patch.display_name = displayName;
  if (tier !== "steward") patch.sensors_enabled = tierDefaults(tier).sensorsEnabled;
  if (data.latitude !== null && data.longitude !== null) {
    patch.latitude = data.latitude;
    patch.longitude = data.longitude;
  }
  return patch;
}
