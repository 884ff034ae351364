import { describe, expect, it } from "vitest";
import { mapProfileRow, type Profile } from "@features/account/profile/profile";
import { applyProfilePatch, splitProfilePatch } from "@features/account/profile/profile-patch";

const base = mapProfileRow({});

describe("mapProfileRow", () => {
  it("fills the defaults of an empty row", () => {
    expect(base).toMatchObject({
      interfaceTier: "steward",
      growthIntent: "maintain",
      careIntent: { intent: "maintain", hemisphere: "northern" },
      units: null,
      smartWatering: true,
      smartMist: true,
      rotateEnabled: false,
      weatherEnabled: false,
      navLegendSeen: false,
      appPromoDismissals: {},
    });
    expect(base.notificationPreferences).toMatchObject({
      water: true,
      quiet_hours_start: "22:00",
      away_from: null,
    });
  });

  it.each([
    ["a stored intent", { growth_intent: "slow" }, "slow"],
    ["an unknown intent", { growth_intent: "turbo" }, "maintain"],
    ["an older bias", { growth_intent: null, growth_bias: "bloom" }, "promote"],
    ["an older hands-on cadence", { growth_intent: null, care_cadence: "hands-on" }, "promote"],
    ["an older hands-off cadence", { growth_intent: null, care_cadence: "hands-off" }, "slow"],
  ])("reads %s", (_, row, intent) => {
    expect(mapProfileRow(row).growthIntent).toBe(intent);
  });

  it.each([
    [{ latitude: -33.9 }, "southern"],
    [{ latitude: 0 }, "northern"],
    [{ location: "  Cape Town, South Africa " }, "southern"],
    [{ location: "Lyon" }, "northern"],
  ])("places %j in the %s hemisphere", (row, hemisphere) => {
    expect(mapProfileRow(row).careIntent.hemisphere).toBe(hemisphere);
  });

  it.each([
    ["display_name", "Ada", "displayName", "Ada"],
    ["display_name", 42, "displayName", null],
    ["sanctuary_name", "Fern Hollow", "sanctuaryName", "Fern Hollow"],
    ["avatar_url", "u-1/avatar.webp", "avatarUrl", "u-1/avatar.webp"],
    ["timezone", "Europe/Lisbon", "timezone", "Europe/Lisbon"],
    ["latitude", 38.72, "latitude", 38.72],
    ["latitude", "38.72", "latitude", null],
    ["longitude", Number.NaN, "longitude", null],
    ["interface_tier", "curator", "interfaceTier", "curator"],
    ["units", "imperial", "units", "imperial"],
    ["has_pets", true, "hasPets", true],
    ["has_pets", "yes", "hasPets", false],
    ["smart_watering_enabled", false, "smartWatering", false],
    ["smart_watering_enabled", null, "smartWatering", true],
    ["rain_auto_water_enabled", true, "rainAutoWater", true],
    ["outdoor_zones_enabled", true, "outdoorZonesEnabled", true],
    ["age_attested_at", "2026-01-02T03:04:05Z", "ageAttested", true],
    ["age_attested_at", null, "ageAttested", false],
    ["has_completed_onboarding", true, "hasCompletedOnboarding", true],
    ["has_completed_onboarding", null, "hasCompletedOnboarding", false],
    ["onboarding_version", 6, "onboardingVersion", 6],
    ["onboarding_version", null, "onboardingVersion", 0],
  ])("maps %s %j to %s %j", (column, value, field, expected) => {
    expect(mapProfileRow({ [column]: value })[field as keyof Profile]).toEqual(expected);
  });

  it("keeps only non-empty text dismissals and known tiers and units", () => {
    const profile = mapProfileRow({
      app_promo_dismissals: { ios: "2026-01-01", android: "", web: 3 },
      interface_tier: "expert",
      units: "furlongs",
      nav_legend_seen_at: "2026-01-01T00:00:00Z",
    });
    expect(profile.appPromoDismissals).toEqual({ ios: "2026-01-01" });
    expect(profile.interfaceTier).toBe("steward");
    expect(profile.units).toBeNull();
    expect(profile.navLegendSeen).toBe(true);
  });
});

describe("splitProfilePatch", () => {
  it.each([
    [
      "only preferences go to the procedure",
      { notification_preferences: { water: false } },
      { preferences: { water: false }, columns: null },
    ],
    [
      "only columns go to the row",
      { units: "imperial" },
      { preferences: null, columns: { units: "imperial" } },
    ],
    [
      "both are split",
      { has_pets: true, notification_preferences: { away_from: null } },
      { preferences: { away_from: null }, columns: { has_pets: true } },
    ],
    ["an empty patch writes nothing", {}, { preferences: null, columns: null }],
  ])("%s", (_, patch, split) => {
    expect(splitProfilePatch(patch)).toEqual(split);
  });
});

describe("applyProfilePatch", () => {
  it.each([
    ["units", { units: "imperial" }, { units: "imperial" }],
    ["units of an unknown kind are left alone", { units: "cubits" }, { units: null }],
    ["a switch", { has_pets: true }, { hasPets: true }],
    [
      "a switch given a text is left alone",
      { has_pets: "yes" as unknown as boolean },
      { hasPets: false },
    ],
    ["a display name", { display_name: "Ada" }, { displayName: "Ada" }],
    ["the tier", { interface_tier: "curator" }, { interfaceTier: "curator" }],
  ])("%s", (_, patch, expected) => {
    expect(applyProfilePatch(base, patch)).toMatchObject(expected);
  });

  it("recomputes the care intent when the intent or the place changes", () => {
    expect(applyProfilePatch(base, { growth_intent: "promote" }).careIntent).toEqual({
      intent: "promote",
      hemisphere: "northern",
    });
    expect(
      applyProfilePatch(base, { location: "Sydney", latitude: -33.87, longitude: 151.21 })
        .careIntent,
    ).toEqual({ intent: "maintain", hemisphere: "southern" });
  });

  it("merges a preferences patch into the parsed preferences", () => {
    const next = applyProfilePatch(base, {
      notification_preferences: { away_from: "2026-03-01", water: false },
    });
    expect(next.notificationPreferences).toMatchObject({
      away_from: "2026-03-01",
      water: false,
      photo: true,
    });
    expect(base.notificationPreferences.water).toBe(true);
  });
});
