import { describe, expect, it } from "vitest";
import { tEn } from "@core/i18n/english";
import { withFoundPlace } from "@features/onboarding/place-rules";
import { roomsComplete, toggleZone, withFacing, withLight } from "@features/onboarding/room-rules";
import { summaryGroups } from "@features/onboarding/summary";
import {
  initialOnboardingData,
  skipStep,
  withGoals,
  withTouched,
  type OnboardingData,
} from "@features/onboarding/wizard-data";

const base = (change: Partial<OnboardingData> = {}): OnboardingData => ({
  ...initialOnboardingData("en", "Europe/Lisbon"),
  ...change,
});

describe("initialOnboardingData", () => {
  it.each([
    ["en", "imperial"],
    ["de", "metric"],
  ] as const)("%s starts with %s units", (lang, units) => {
    expect(initialOnboardingData(lang, "").units).toBe(units);
  });
});

describe("goals re-apply their defaults to what was not chosen by hand", () => {
  it.each([
    ["nothing touched", [], ["collect"], "curator", "maintain"],
    ["tier chosen by hand", ["interfaceTier"], ["collect", "grow"], "seedling", "promote"],
    ["intent chosen by hand", ["growthIntent"], ["grow"], "steward", "slow"],
  ] as const)("%s", (_, touched, goals, tier, intent) => {
    const start = base({ touched: [...touched], interfaceTier: "seedling", growthIntent: "slow" });
    const next = withGoals(start, [...goals]);
    expect([next.interfaceTier, next.growthIntent]).toEqual([tier, intent]);
  });

  it("sets the experience with the tier", () => {
    expect(withGoals(base(), ["thrive"]).experience).toBe("new");
  });
});

describe("skipStep", () => {
  const answered = base({
    goals: ["collect"],
    interfaceTier: "curator",
    experience: "seasoned",
    location: "Oslo",
    latitude: 59.91,
    longitude: 10.75,
    seasonalCareEnabled: true,
    indoorZones: ["kitchen"],
    outdoorZones: ["garden"],
    lightByZone: { kitchen: "high" },
    facingByZone: { kitchen: "S" },
    rainAutoWaterEnabled: true,
    hasPets: false,
    namingStyle: "playful",
    pushEnabled: false,
    emailEnabled: false,
    deliveryTime: "09:30",
  });

  it.each([
    [
      "intention",
      { goals: [], interfaceTier: "steward", experience: "some", growthIntent: "maintain" },
    ],
    ["place", { location: "", latitude: null, longitude: null, seasonalCareEnabled: false }],
    [
      "rooms",
      {
        indoorZones: [],
        outdoorZones: [],
        lightByZone: {},
        facingByZone: {},
        rainAutoWaterEnabled: false,
      },
    ],
    [
      "household",
      {
        hasPets: null,
        namingStyle: "hybrid",
        pushEnabled: true,
        emailEnabled: true,
        deliveryTime: "07:00",
      },
    ],
  ] as const)("%s resets its answers and is noted", (key, reset) => {
    const skipped = skipStep(answered, key);
    expect(skipped).toEqual({ ...answered, ...reset, skipped: [key] });
  });

  it("growth keeps chosen values and fills an open tier from the goals", () => {
    expect(skipStep(base({ goals: ["thrive"] }), "growth")).toMatchObject({
      interfaceTier: "seedling",
      experience: "new",
      skipped: ["growth"],
    });
    expect(skipStep(answered, "growth").interfaceTier).toBe("curator");
  });

  it("a tier chosen by hand survives skipping the intention", () => {
    const chosen = withTouched(
      base({ interfaceTier: "curator", goals: ["thrive"] }),
      "interfaceTier",
    );
    expect(skipStep(chosen, "intention").interfaceTier).toBe("curator");
  });
});

describe("a found place", () => {
  const place = {
    location: "Austin, United States",
    latitude: 30.27,
    longitude: -97.74,
    countryCode: "US",
  };
  it.each([
    ["proposes units and seasonal care", [], "metric", false, "imperial", true],
    ["keeps units chosen by hand", ["units"], "metric", false, "metric", true],
    ["keeps seasonal care chosen by hand", ["seasonalCare"], "metric", false, "imperial", false],
  ] as const)("%s", (_, touched, units, seasonal, wantUnits, wantSeasonal) => {
    const next = withFoundPlace(
      base({ touched: [...touched], units, seasonalCareEnabled: seasonal }),
      place,
    );
    expect([next.latitude, next.longitude, next.units, next.seasonalCareEnabled]).toEqual([
      30.27,
      -97.74,
      wantUnits,
      wantSeasonal,
    ]);
  });
});

describe("rooms", () => {
  it.each([
    ["no room", base(), true],
    ["an outdoor area only", base({ outdoorZones: ["garden"] }), true],
    ["an indoor room without light", base({ indoorZones: ["kitchen"] }), false],
    [
      "an indoor room not sure of its light",
      withLight(base({ indoorZones: ["kitchen"] }), "kitchen", "unsure"),
      true,
    ],
    [
      "one of two rooms lit",
      withLight(base({ indoorZones: ["kitchen", "office"] }), "kitchen", "low"),
      false,
    ],
  ])("%s: complete %s", (_, data, complete) => {
    expect(roomsComplete(data)).toBe(complete);
  });

  it("taking a room off drops its light and facing; choosing a facing twice clears it", () => {
    let data = toggleZone(base(), "indoor", "kitchen");
    data = withFacing(withLight(data, "kitchen", "high"), "kitchen", "S");
    expect(data.facingByZone).toEqual({ kitchen: "S" });
    expect(withFacing(data, "kitchen", "S").facingByZone).toEqual({});
    const removed = toggleZone(data, "indoor", "kitchen");
    expect([removed.indoorZones, removed.lightByZone, removed.facingByZone]).toEqual([[], {}, {}]);
  });
});

describe("summaryGroups", () => {
  const t = (key: string, fallback?: string) => tEn("onboarding", key, fallback);
  const values = (data: OnboardingData) =>
    Object.fromEntries(
      summaryGroups(data, t).flatMap((group) => group.rows.map((row) => [row.key, row.value])),
    );

  it("names fresh answers", () => {
    expect(values(base())).toEqual({
      intention: "None chosen",
      tier: "Steward",
      growth: "Maintain",
      place: "Not set",
      units: "Imperial",
      weather: "On",
      seasonal: "Off",
      rooms: "None yet",
      pets: "Toxicity warnings on",
      naming: "Hybrid",
      reminders: "Push + Email from 07:00",
    });
  });

  it("names full answers", () => {
    const data = base({
      goals: ["thrive", "rescue"],
      interfaceTier: "seedling",
      growthIntent: "promote",
      location: " Oslo ",
      units: "metric",
      seasonalCareEnabled: true,
      indoorZones: ["kitchen", "office"],
      lightByZone: { kitchen: "high", office: "unsure" },
      facingByZone: { kitchen: "SW" },
      outdoorZones: ["front_porch"],
      rainAutoWaterEnabled: true,
      hasPets: false,
      namingStyle: "botanical",
      pushEnabled: false,
      deliveryTime: "05:30",
    });
    expect(values(data)).toEqual({
      intention: "Keep my plants thriving, Save a struggling plant",
      tier: "Seedling",
      growth: "Promote growth",
      place: "Oslo · Metric",
      weather: "On",
      seasonal: "On",
      rooms: "Kitchen (high), Office, Front Porch",
      facings: "Kitchen: Southwest",
      rainAutoWater: "On",
      pets: "No pets",
      naming: "Botanical names",
      reminders: "Email from 05:30",
    });
    expect(values(base({ pushEnabled: false, emailEnabled: false })).reminders).toBe("Off");
    // Auto-water on rain is an answer only with an outdoor area and the weather on.
    expect(
      values(base({ outdoorZones: ["garden"], weatherEnabled: false })).rainAutoWater,
    ).toBeUndefined();
  });
});
