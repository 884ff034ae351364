import { describe, expect, it } from "vitest";
import { qk } from "@core/data/query-keys";

const UID = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";
const ID = "c0ffee00-1111-4222-8333-444455556666";

describe("qk", () => {
  it.each<[string, readonly unknown[], readonly unknown[]]>([
    ["all", qk.all(), ["fh"]],
    ["auth.session", qk.auth.session(), ["fh", "auth", "session"]],
    ["sanctuary", qk.sanctuary(UID), ["fh", "sanctuary", UID]],
    ["sanctuary without a user", qk.sanctuary(null), ["fh", "sanctuary", "anon"]],
    ["archived", qk.archived(undefined), ["fh", "archived", "anon"]],
    ["specimen", qk.specimen(ID), ["fh", "specimen", ID]],
    ["specimen without an id", qk.specimen(null), ["fh", "specimen", "none"]],
    ["digitalShadow", qk.digitalShadow(ID), ["fh", "digital-shadow", ID]],
    ["careEvents, first page", qk.careEvents(ID, null), ["fh", "care-events", ID, "head"]],
    [
      "careEvents, later page",
      qk.careEvents(ID, "2026-03-01T08:00:00Z"),
      ["fh", "care-events", ID, "2026-03-01T08:00:00Z"],
    ],
    [
      "careEvents, nothing known",
      qk.careEvents(undefined, undefined),
      ["fh", "care-events", "none", "head"],
    ],
    ["careSnoozes", qk.careSnoozes(UID), ["fh", "care-snoozes", UID]],
    ["careDayPlan", qk.careDayPlan(UID, "2026-03-05"), ["fh", "care-day-plan", UID, "2026-03-05"]],
    [
      "careDayPlan without a user",
      qk.careDayPlan(null, "2026-03-05"),
      ["fh", "care-day-plan", "anon", "2026-03-05"],
    ],
    ["specimenAlerts", qk.specimenAlerts(ID), ["fh", "specimen-alerts", ID]],
    ["plantImages", qk.plantImages(null), ["fh", "plant-images", "none"]],
    ["species", qk.species("monstera-deliciosa"), ["fh", "species", "monstera-deliciosa"]],
    ["growthHistory", qk.growthHistory(ID), ["fh", "growth-history", ID]],
    ["vitalityTrends", qk.vitalityTrends(ID), ["fh", "vitality-trends", ID]],
    ["vitalityTrends with an empty id", qk.vitalityTrends(""), ["fh", "vitality-trends", "none"]],
    ["notifications", qk.notifications(UID), ["fh", "notifications", UID]],
    ["profile", qk.profile(UID), ["fh", "profile", UID]],
    ["profile with an empty id", qk.profile(""), ["fh", "profile", "anon"]],
    ["feedback", qk.feedback(UID), ["fh", "feedback", UID]],
    ["dailyBrief", qk.dailyBrief(UID), ["fh", "daily-brief", UID]],
    ["userSettings", qk.userSettings(UID), ["fh", "user-settings", UID]],
    ["marketingConsent", qk.marketingConsent(UID), ["fh", "marketing-consent", UID]],
    ["locations", qk.locations(UID), ["fh", "locations", UID]],
    ["weather", qk.weather(UID), ["fh", "weather", UID]],
    ["weatherHistory, default window", qk.weatherHistory(UID), ["fh", "weather-history", UID, 7]],
    ["weatherHistory, 30 days", qk.weatherHistory(null, 30), ["fh", "weather-history", "anon", 30]],
    ["sensors", qk.sensors(UID), ["fh", "sensors", UID]],
    ["sensorLatest", qk.sensorLatest(UID), ["fh", "sensor-latest", UID]],
    ["soilChecks", qk.soilChecks(ID), ["fh", "soil-checks", ID]],
    ["sitterGrants", qk.sitterGrants(UID), ["fh", "sitter-grants", UID]],
    ["sittingGrants", qk.sittingGrants(UID), ["fh", "sitting-grants", UID]],
    ["sharedCollection", qk.sharedCollection(UID, ID), ["fh", "shared-collection", UID, ID]],
    [
      "sharedCollection, no guardian",
      qk.sharedCollection(null, "none"),
      ["fh", "shared-collection", "anon", "none"],
    ],
    ["potSizes", qk.potSizes(), ["fh", "pot-sizes"]],
    ["soilTypes", qk.soilTypes(), ["fh", "soil-types"]],
  ])("%s", (_, key, expected) => {
    expect(key).toEqual(expected);
  });
});
