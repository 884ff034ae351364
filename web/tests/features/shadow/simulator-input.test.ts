import { describe, expect, it } from "vitest";
import { projectSpecimen } from "@features/plants";
import { shadowForesight, shadowReadings, simulatorInput } from "@features/shadow";

const NOW = Date.parse("2026-06-15T12:00:00.000Z");
const DAY = 86_400_000;

function source(shadow: Record<string, unknown>, dna: Record<string, unknown> = {}, score = 72) {
  const specimen = projectSpecimen({
    id: "p",
    user_id: "u",
    created_at: new Date(NOW - 10 * DAY).toISOString(),
    dna,
    shadow_state: shadow,
    vitality_score: score,
  });
  return {
    specimen,
    state: specimen.shadow_state,
    vitalityScore: specimen.vitality_score,
    foresight: shadowForesight(specimen.shadow_state),
    readings: shadowReadings(specimen.shadow_state),
    lastWateredAt: null,
    nowMs: NOW,
  };
}

describe("the simulator's input", () => {
  it("needs a score and a moisture reading", () => {
    expect(simulatorInput(source({}))).toBeNull();
    expect(simulatorInput(source({ virtual_moisture: 50 }, {}, Number.NaN))).toBeNull();
  });

  it("carries the moisture forward, counts dry days and reads only known words", () => {
    const input = simulatorInput(
      source(
        {
          virtual_moisture: 18,
          daily_depletion_percentage: 4,
          last_calibrated_at: new Date(NOW - DAY / 2).toISOString(),
          critically_dry_since: new Date(NOW - 3 * DAY).toISOString(),
          current_watering_interval_days: 9,
          stress_modifier: "catastrophic",
          nutrition_status: "depleted",
          health_trend: { direction: "declining" },
          status: "stable",
          last_simulation_weather: { temperature: 9, humidity: 40, source: "weather" },
        },
        { baseline: { temp_min_c: 12 } },
      ),
    );
    expect(input).toMatchObject({
      nowVitality: 72,
      virtualMoisture: 16,
      dailyDepletionPct: 4,
      wateringIntervalDays: 9,
      stressModifier: null,
      nutritionStatus: "depleted",
      status: "declining",
      temperature: 9,
      tempMinC: 12,
      criticallyDryDays: 3,
      propagationDaysLeft: null,
    });
  });

  it("gives a rooting cutting the days left in its window", () => {
    const input = simulatorInput(
      source(
        { virtual_moisture: 60 },
        { growth: { origin: "propagation" }, propagation: { method: "cutting" } },
      ),
    );
    expect(input?.propagationDaysLeft).toBe(32);
    expect(input?.criticallyDryDays).toBeNull();
  });
});
