import { describe, expect, it } from "vitest";
import {
  careIntervalDays,
  effectiveDueFor,
  EMPTY_LEDGER,
  intentPreviewRows,
  intentSchedule,
  NO_OPT_INS,
  NO_SNOOZES,
  roundCareDays,
  scaleInterval,
  type IntentInput,
} from "@features/care";
import type { CareIntent } from "@features/account";
import { ms, specimen } from "./fixtures";

// July: summer in the north, winter in the south.
const NOW = ms("2026-07-15T12:00:00Z");

const input = (parts: Partial<IntentInput> = {}): IntentInput => ({
  fertilizingIntervalDays: 20,
  photoIntervalDays: 20,
  wateringCycleDays: 10,
  soilMinPct: 30,
  waterNeed: 1,
  dormantSeasons: null,
  status: "healthy",
  clinicalStatus: null,
  vitality: 80,
  ...parts,
});

const intent = (
  chosen: CareIntent["intent"],
  hemisphere: CareIntent["hemisphere"] = "northern",
) => ({
  intent: chosen,
  hemisphere,
});

describe("scaleInterval", () => {
  it.each([
    ["promote shrinks", 20, 0.7, 14],
    ["promote stops at the floor", 8, 0.7, 7],
    ["a base already under the floor stays", 6, 0.7, 6],
    ["slow stretches", 20, 1.5, 30],
    ["slow stops at the ceiling", 80, 1.5, 90],
    ["a base already over the ceiling stays", 120, 1.5, 120],
    ["maintain keeps the base", 20, 1, 20],
    ["no base", null, 0.7, null],
    ["zero base", 0, 0.7, null],
    ["negative base", -5, 1.5, null],
  ])("%s", (_, base, multiplier, expected) => {
    expect(scaleInterval(base, multiplier, 7, 90)).toBe(expected);
  });
});

describe("intentSchedule", () => {
  it.each([
    [
      "promote feeds, photographs and waters sooner",
      input(),
      "promote",
      "promote",
      null,
      14,
      15,
      -1.5,
    ],
    [
      "a long cycle shifts watering three days at most",
      input({ wateringCycleDays: 30 }),
      "promote",
      "promote",
      null,
      14,
      15,
      -3,
    ],
    [
      "drought tolerant by soil keeps its watering",
      input({ soilMinPct: 15 }),
      "promote",
      "promote",
      null,
      14,
      15,
      0,
    ],
    [
      "drought tolerant by need keeps its watering",
      input({ waterNeed: 0.5 }),
      "promote",
      "promote",
      null,
      14,
      15,
      0,
    ],
    ["slow stretches feeding and photos, never watering", input(), "slow", "slow", null, 30, 25, 0],
    [
      "a declining plant is kept on schedule",
      input({ status: "declining" }),
      "promote",
      "maintain",
      "poor_health",
      20,
      20,
      0,
    ],
    [
      "a diseased plant is kept on schedule",
      input({ clinicalStatus: "diseased" }),
      "slow",
      "maintain",
      "poor_health",
      20,
      20,
      0,
    ],
    [
      "a low vitality is poor health",
      input({ vitality: 39 }),
      "promote",
      "maintain",
      "poor_health",
      20,
      20,
      0,
    ],
    ["vitality 40 is not", input({ vitality: 40 }), "promote", "promote", null, 14, 15, -1.5],
    [
      "a resting plant is not pushed",
      input({ dormantSeasons: ["Summer"] }),
      "promote",
      "maintain",
      "dormant",
      20,
      20,
      0,
    ],
    [
      "a resting plant may still be slowed",
      input({ dormantSeasons: ["summer"] }),
      "slow",
      "slow",
      null,
      30,
      25,
      0,
    ],
  ] as const)("%s", (_, parts, chosen, effective, override, feed, photo, shift) => {
    expect(intentSchedule(parts, intent(chosen), NOW)).toEqual({
      intent: chosen,
      effectiveIntent: effective,
      override,
      fertilizingIntervalDays: feed,
      photoIntervalDays: photo,
      wateringShiftDays: shift,
    });
  });

  it("judges rest by the user's hemisphere", () => {
    const winterRest = input({ dormantSeasons: ["winter"] });
    expect(intentSchedule(winterRest, intent("promote", "northern"), NOW).override).toBeNull();
    expect(intentSchedule(winterRest, intent("promote", "southern"), NOW).override).toBe("dormant");
  });
});

describe("promote moves the model's watering date earlier", () => {
  it("by 15 % of the cycle", () => {
    const plant = specimen({
      shadow: {
        current_watering_interval_days: 10,
        next_care_events: { watering: "2026-07-20T12:00:00.000Z" },
      },
    });
    const due = effectiveDueFor(
      plant,
      EMPTY_LEDGER,
      intent("promote"),
      NO_SNOOZES,
      NOW,
      NO_OPT_INS,
    );
    expect(due.watering).toBe("2026-07-19T00:00:00.000Z");
  });
});

describe("careIntervalDays and roundCareDays", () => {
  const plant = specimen({
    dna: {
      baseline: {
        watering_interval_days: 9,
        fertilizing_interval_days: 20,
        photo_interval_days: 6,
      },
    },
    shadow: { current_watering_interval_days: 10 },
  });
  it.each([
    ["watering", 8.5, 9],
    ["fertilizing", 14, 14],
    ["photo", 6, 6],
    ["rotate", 7, 7],
    ["mist", 2, 2],
  ] as const)("%s under promote", (action, days, rounded) => {
    const value = careIntervalDays(plant, action, intent("promote"), NOW);
    expect(value).toBe(days);
    expect(roundCareDays(value)).toBe(rounded);
  });

  it("falls back to the baseline watering interval without a model cycle", () => {
    const plain = specimen({ dna: { baseline: { watering_interval_days: 9 } } });
    expect(careIntervalDays(plain, "watering", intent("maintain"), NOW)).toBe(9);
  });

  it.each([
    [0.3, 1],
    [2.5, 3],
    [0, null],
    [-2, null],
    [Number.NaN, null],
    [null, null],
  ])("roundCareDays(%s) is %s", (days, expected) => {
    expect(roundCareDays(days)).toBe(expected);
  });
});

describe("intentPreviewRows", () => {
  const plant = (name: string, shadow: Record<string, unknown> = {}, vitality = 80) =>
    specimen({
      id: name,
      name,
      vitality,
      dna: { baseline: { fertilizing_interval_days: 20, photo_interval_days: 20 } },
      shadow: { current_watering_interval_days: 10, ...shadow },
    });

  it("puts changes first, then plants kept on schedule, then the rest, each by name", () => {
    const plants = [
      plant("Zinnia"),
      plant("Basil", {}, 20),
      specimen({ id: "none", name: "Aloe" }),
      plant("Monstera"),
    ];
    const preview = intentPreviewRows(plants, intent("promote"), NOW, 3);
    expect(preview.rows.map((row) => [row.name, row.changed, row.override])).toEqual([
      ["Monstera", true, null],
      ["Zinnia", true, null],
      ["Basil", false, "poor_health"],
    ]);
    expect(preview.rows[0]).toMatchObject({
      water: { from: 10, to: 9 },
      feed: { from: 20, to: 14 },
      photo: { from: 20, to: 15 },
    });
    expect(preview.more).toBe(1);
  });

  it("shows no change under maintain", () => {
    const preview = intentPreviewRows([plant("Fern")], intent("maintain"), NOW);
    expect(preview.rows[0]?.changed).toBe(false);
    expect(preview.more).toBe(0);
  });
});
