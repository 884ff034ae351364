import { describe, expect, it } from "vitest";
import {
  computeVitality,
  moistureAfter,
  neglectWindowDays,
  NO_ACTIONS,
  simulateCareScenario,
  type SimulatorInput,
} from "@features/shadow";

const input = (over: Partial<SimulatorInput> = {}): SimulatorInput => ({
  nowVitality: 80,
  virtualMoisture: 60,
  dailyDepletionPct: 0,
  wateringIntervalDays: null,
  nutritionStatus: null,
  stressModifier: null,
  status: null,
  temperature: null,
  tempMinC: null,
  criticallyDryDays: null,
  propagationDaysLeft: null,
  ...over,
});

const day = (over: Partial<Parameters<typeof computeVitality>[0]> = {}) => ({
  moisture: 60,
  stressModifier: null,
  nutritionStatus: null,
  status: null,
  temperature: null,
  tempMinC: null,
  criticallyDryDays: null,
  wateringIntervalDays: null,
  ...over,
});

describe("the vitality formula", () => {
  it.each([
    ["moist, nothing recorded", day(), 100],
    ["moisture 15: 100 − min(40, 10 + 1.5 × 5)", day({ moisture: 15 }), 83],
    ["moisture 30 costs a quarter point per point below 40", day({ moisture: 30 }), 98],
    ["4 °C against a 12 °C minimum costs 40", day({ temperature: 4, tempMinC: 12 }), 60],
    ["8 °C against the default 10 °C minimum", day({ temperature: 8 }), 90],
    [
      "severe stress and excess feed",
      day({ stressModifier: "severe", nutritionStatus: "excess" }),
      66,
    ],
    ["a declining trend, whatever its case", day({ status: "Declining" }), 90],
    [
      "dry 7 days of a 30-day neglect window keeps 1 − 7/30",
      day({ moisture: 20, criticallyDryDays: 7, wateringIntervalDays: 10 }),
      Math.round(90 * (1 - 7 / 30)),
    ],
  ])("%s", (_, state, score) => {
    expect(computeVitality(state)).toBe(score);
  });

  it.each([
    [null, 7],
    [1, 7],
    [10, 30],
    [60, 120],
  ])("the neglect window of a %s-day interval is %s days", (interval, window) => {
    expect(neglectWindowDays(interval)).toBe(window);
  });
});

describe("the care scenario", () => {
  it("moisture 15 with the default rate needs help: decline alone, recovery when hydrated", () => {
    const dry = input({ virtualMoisture: 15 });
    const bare = simulateCareScenario(dry, NO_ACTIONS, 14);
    expect(bare.doNothing[0]).toBe(83);
    expect(bare.recommendation.kind).toBe("decline");
    const watered = simulateCareScenario(dry, { ...NO_ACTIONS, water: true }, 14);
    expect(watered.recommendation.kind).toBe("recovery");
    expect(watered.withPlan[0]).toBe(100);
  });

  it("on a 10-day cycle at 6 %/day the pot is full again on day 10 and at 76 on day 14", () => {
    const result = simulateCareScenario(
      input({ dailyDepletionPct: 6, wateringIntervalDays: 10 }),
      { ...NO_ACTIONS, water: true },
      14,
    );
    expect(result.moistureWithPlan[10]).toBe(100);
    expect(result.moistureWithPlan[14]).toBe(76);
    expect(result.endMoisture).toBe(76);
    expect(result.onSchedule).toBe(true);
  });

  it("with every action off both curves are the same", () => {
    const result = simulateCareScenario(input({ virtualMoisture: 45 }), NO_ACTIONS, 30);
    expect(result.withPlan).toEqual(result.doNothing);
    expect(result.points).toBe(31);
    expect(result.activeCount).toBe(0);
  });

  it("misting alone only slows the drying and adds the humidity pulse", () => {
    const base = input({ virtualMoisture: 90 });
    const misted = simulateCareScenario(base, { ...NO_ACTIONS, mist: true }, 14);
    expect(misted.moistureWithPlan[10]).toBeCloseTo(90 - 6 * 0.85 * 10);
    expect(misted.moistureDoNothing[10]).toBeCloseTo(90 - 6 * 10);
    expect(misted.pulses.find((pulse) => pulse.kind === "humidity")?.day).toBe(5);
  });

  it("names why an action adds nothing", () => {
    const result = simulateCareScenario(input({ virtualMoisture: 95 }), NO_ACTIONS, 7);
    expect(result.impacts).toEqual({
      water: { pts: 0, inert: "soil-ok" },
      mist: { pts: 0, inert: "no-effect" },
      feed: { pts: 0, inert: "nutrition-ok" },
      light: { pts: 0, inert: "no-stress" },
    });
    const hungry = simulateCareScenario(
      input({ virtualMoisture: 95, nutritionStatus: "depleted" }),
      NO_ACTIONS,
      7,
    );
    expect(hungry.impacts.feed).toEqual({ pts: 8, inert: null });
  });

  it("a neglected plant yellows, drops leaves and turns critical on the days moisture says", () => {
    const result = simulateCareScenario(input({ virtualMoisture: 50 }), NO_ACTIONS, 14);
    const days = Object.fromEntries(result.pulses.map((pulse) => [pulse.kind, pulse.day]));
    expect(days.yellowing).toBe(2);
    expect(days["leaf-drop"]).toBe(5);
    expect(result.baselineFloor).toBeLessThan(45);
  });

  it("does not count dry days while a cutting is still rooting", () => {
    const rooting = input({ virtualMoisture: 10, criticallyDryDays: 5, propagationDaysLeft: 20 });
    const result = simulateCareScenario(rooting, NO_ACTIONS, 7);
    expect(result.doNothing[7]).toBe(computeVitality(day({ moisture: 0 })));
  });
});

describe("the drying curve", () => {
  it("slows below the trigger the model's interval implies, and stays linear without one", () => {
    // 10-day interval at 6 %/day: the model's trigger is 40 %.
    expect(moistureAfter(100, 6, 40, 10)).toBe(40);
    expect(moistureAfter(100, 6, 40, 15)).toBeCloseTo(40 * Math.exp((-6 * 5) / 40));
    expect(moistureAfter(100, 6, null, 15)).toBe(10);
    const neglected = simulateCareScenario(
      input({ virtualMoisture: 100, dailyDepletionPct: 6, wateringIntervalDays: 10 }),
      NO_ACTIONS,
      30,
    );
    expect(neglected.moistureDoNothing[30]).toBeGreaterThan(0);
  });
});
