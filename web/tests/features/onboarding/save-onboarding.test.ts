import { createClient } from "@supabase/supabase-js";
import { describe, expect, it } from "vitest";
import { tEn } from "@core/i18n/english";
import {
  OnboardingSaveError,
  saveFailureKey,
  saveOnboarding,
  type SaveStage,
} from "@features/onboarding/save-onboarding";
import { initialOnboardingData, type OnboardingData } from "@features/onboarding/wizard-data";

const USER = "8d0f7a52-3c1e-4b8a-9f53-2f6a1d9e7c11";

interface Row {
  [column: string]: unknown;
}

/**
 * Answers the table and procedure requests of the save as the backend's REST
 * layer does, over rows held in memory; `failing` makes one request fail.
 */
function restBackend(places: Row[] = []) {
  const state = {
    places: places.map((row) => ({ ...row })),
    settings: null as Row | null,
    preferences: {} as Row,
    profile: { user_id: USER } as Row,
    profileRows: 1,
    failing: null as string | null,
    requests: [] as string[],
  };
  let nextId = places.length + 1;

  const reply = (status: number, body?: unknown) =>
    new Response(body === undefined ? null : JSON.stringify(body), {
      status,
      headers: { "Content-Type": "application/json" },
    });

  async function handle(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
    const url = new URL(input instanceof Request ? input.url : String(input));
    const method = (init?.method ?? "GET").toUpperCase();
    const body = init?.body ? JSON.parse(String(init.body)) : undefined;
    const what = `${method} ${url.pathname.replace("/rest/v1/", "")}`;
    state.requests.push(what);
    if (state.failing === what) return reply(500, { message: `${what} refused`, code: "XX000" });
    switch (what) {
      case "GET user_locations":
        expect(url.searchParams.get("user_id")).toBe(`eq.${USER}`);
        return reply(200, state.places);
      case "POST user_locations":
        for (const row of body as Row[]) state.places.push({ id: `p${nextId++}`, ...row });
        return reply(201);
      case "PATCH user_locations": {
        const id = url.searchParams.get("id")!.replace("eq.", "");
        const row = state.places.find((place) => place.id === id)!;
        Object.assign(row, body);
        return reply(204);
      }
      case "POST user_settings":
        expect(url.searchParams.get("on_conflict")).toBe("user_id");
        state.settings = body as Row;
        return reply(201);
      case "POST rpc/merge_notification_preferences":
        Object.assign(state.preferences, (body as { p_patch: Row }).p_patch);
        return reply(200, state.preferences);
      case "PATCH profiles":
        expect(url.searchParams.get("user_id")).toBe(`eq.${USER}`);
        if (state.profileRows === 0) return reply(200, []);
        Object.assign(state.profile, body);
        return reply(200, [{ user_id: USER }]);
    }
    return reply(404, { message: `no route for ${what}` });
  }

  const client = createClient("http://backend.test", "anon-key", {
    auth: { persistSession: false, autoRefreshToken: false },
    global: { fetch: handle },
  });
  return { state, load: () => Promise.resolve(client) };
}

const answers = (change: Partial<OnboardingData> = {}): OnboardingData => ({
  ...initialOnboardingData("en", "Europe/Lisbon"),
  goals: ["grow"],
  interfaceTier: "curator",
  growthIntent: "promote",
  location: " Lisbon ",
  latitude: 38.72,
  longitude: -9.14,
  indoorZones: ["kitchen", "office"],
  lightByZone: { kitchen: "high", office: "unsure" },
  facingByZone: { kitchen: "SW" },
  outdoorZones: ["balcony"],
  sanctuaryName: "  The Lisbon Grove ",
  displayName: "   ",
  deliveryTime: "06:30",
  pushEnabled: false,
  ...change,
});

const placesOf = (rows: Row[]) =>
  rows.map(({ name, name_key, type, light_level, facing }) => ({
    name,
    name_key,
    type,
    light_level,
    facing,
  }));

describe("saveOnboarding", () => {
  it("writes places, reminder channels and the profile, in that order", async () => {
    const backend = restBackend();
    await saveOnboarding(USER, answers(), backend.load);

    expect(backend.state.requests).toEqual([
      "GET user_locations",
      "POST user_locations",
      "POST user_settings",
      "POST rpc/merge_notification_preferences",
      "PATCH profiles",
    ]);
    expect(placesOf(backend.state.places)).toEqual([
      { name: "Kitchen", name_key: "kitchen", type: "indoor", light_level: "high", facing: "SW" },
      { name: "Office", name_key: "office", type: "indoor", light_level: null, facing: null },
      { name: "Balcony", name_key: "balcony", type: "outdoor", light_level: null, facing: null },
    ]);
    expect(backend.state.places.every((row) => row.user_id === USER)).toBe(true);
    expect(backend.state.settings).toEqual({
      user_id: USER,
      push_notifications: false,
      email_notifications: true,
    });
    expect(backend.state.preferences).toEqual({ quiet_hours_end: "06:30" });
    const { onboarding_completed_at: completedAt, ...profile } = backend.state.profile;
    expect(Date.parse(String(completedAt))).not.toBeNaN();
    expect(profile).toEqual({
      user_id: USER,
      preferred_language: "en",
      units: "imperial",
      location: "Lisbon",
      timezone: "Europe/Lisbon",
      weather_enabled: true,
      rain_auto_water_enabled: false,
      seasonal_care_enabled: false,
      naming_style: "hybrid",
      has_pets: true,
      goals: ["grow"],
      indoor_zones_enabled: true,
      outdoor_zones_enabled: true,
      sanctuary_name: "The Lisbon Grove",
      growth_intent: "promote",
      has_completed_onboarding: true,
      interface_tier: "curator",
      onboarding_version: 6,
      sensors_enabled: true,
      latitude: 38.72,
      longitude: -9.14,
    });
  });

  it.each([
    [
      "a steward leaves sensors and unset coordinates alone",
      { interfaceTier: "steward", latitude: null, longitude: null },
      { absent: ["sensors_enabled", "latitude", "longitude"] },
    ],
    ["a seedling turns sensors off", { interfaceTier: "seedling" }, { sensors_enabled: false }],
    [
      "rain only counts with weather on",
      { rainAutoWaterEnabled: true, weatherEnabled: false },
      { rain_auto_water_enabled: false },
    ],
    ["rain with weather on", { rainAutoWaterEnabled: true }, { rain_auto_water_enabled: true }],
    ["no pets answered", { hasPets: false }, { has_pets: false }],
    ["an empty zone is null", { timezone: "" }, { timezone: null }],
    ["a name given", { displayName: " Ana " }, { display_name: "Ana" }],
    ["no tier at all", { interfaceTier: null }, { interface_tier: "steward" }],
  ] as const)("%s", async (_, change, expected) => {
    const backend = restBackend();
    await saveOnboarding(USER, answers(change as Partial<OnboardingData>), backend.load);
    const { absent = [], ...values } = expected as { absent?: string[] } & Row;
    expect(backend.state.profile).toMatchObject(values);
    for (const column of absent) expect(backend.state.profile).not.toHaveProperty(column);
    if (!("display_name" in values))
      expect(backend.state.profile).not.toHaveProperty("display_name");
  });

  it("adds only missing places and updates the light and facing of matching ones", async () => {
    const backend = restBackend([
      {
        id: "p1",
        user_id: USER,
        name: "Kitchen",
        name_key: "kitchen",
        type: "indoor",
        light_level: "low",
        facing: "SW",
      },
      {
        id: "p2",
        user_id: USER,
        name: "Office",
        name_key: null,
        type: "indoor",
        light_level: null,
        facing: null,
      },
      {
        id: "p3",
        user_id: USER,
        name: "Balcony",
        name_key: "balcony",
        type: "indoor",
        light_level: "high",
        facing: null,
      },
    ]);
    await saveOnboarding(USER, answers(), backend.load);
    expect(backend.state.requests.filter((request) => request.includes("user_locations"))).toEqual([
      "GET user_locations",
      "POST user_locations",
      "PATCH user_locations",
    ]);
    expect(placesOf(backend.state.places)).toEqual([
      { name: "Kitchen", name_key: "kitchen", type: "indoor", light_level: "high", facing: "SW" },
      { name: "Office", name_key: null, type: "indoor", light_level: null, facing: null },
      { name: "Balcony", name_key: "balcony", type: "indoor", light_level: "high", facing: null },
      { name: "Balcony", name_key: "balcony", type: "outdoor", light_level: null, facing: null },
    ]);
  });

  it.each<[string, SaveStage, string]>([
    [
      "GET user_locations",
      "zones",
      "Couldn't save your zones. Any zone already saved won't be added twice. Try again.",
    ],
    [
      "POST user_locations",
      "zones",
      "Couldn't save your zones. Any zone already saved won't be added twice. Try again.",
    ],
    [
      "POST user_settings",
      "reminders",
      "Your zones are saved, but your reminder settings couldn't be. Try again to finish.",
    ],
    [
      "POST rpc/merge_notification_preferences",
      "reminders",
      "Your zones are saved, but your reminder settings couldn't be. Try again to finish.",
    ],
    [
      "PATCH profiles",
      "profile",
      "Your zones and reminders are saved, but your sanctuary settings couldn't be. Try again to finish.",
    ],
  ])(
    "a failure at %s stops at stage %s; a retry finishes without adding places twice",
    async (request, stage, text) => {
      const backend = restBackend();
      backend.state.failing = request;
      const failure = await saveOnboarding(USER, answers(), backend.load).catch(
        (error: unknown) => error,
      );
      expect(failure).toBeInstanceOf(OnboardingSaveError);
      expect(failure).toMatchObject({
        name: "OnboardingSaveError",
        stage,
        message: `onboarding save failed at ${stage}: ${request} refused`,
      });
      expect(tEn("onboarding", saveFailureKey(failure))).toBe(text);
      expect(backend.state.requests.at(-1)).toBe(request);

      backend.state.failing = null;
      await saveOnboarding(USER, answers(), backend.load);
      expect(backend.state.places).toHaveLength(3);
      expect(backend.state.profile.has_completed_onboarding).toBe(true);
    },
  );

  it("an update that reaches no profile is a failure of the profile stage", async () => {
    const backend = restBackend();
    backend.state.profileRows = 0;
    await expect(saveOnboarding(USER, answers(), backend.load)).rejects.toMatchObject({
      stage: "profile",
    });
  });

  it("a failure before any stage is an interruption", async () => {
    const failure = await saveOnboarding(USER, answers(), () =>
      Promise.reject(new Error("chunk")),
    ).catch((error: unknown) => error);
    expect(failure).not.toBeInstanceOf(OnboardingSaveError);
    expect(tEn("onboarding", saveFailureKey(failure))).toBe("Activation interrupted. Try again.");
  });
});
