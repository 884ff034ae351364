import { describe, expect, it } from "vitest";
import {
  countCycleChecks,
  soilCheckFootnote,
  soilPercentForLevel,
} from "@features/care/data/soil-checks";

it.each([
  ["bone_dry", 10],
  ["dry", 30],
  ["damp", 55],
  ["moist", 75],
  ["wet", 95],
  ["soggy", 50],
])("the level %s stores %i", (key, percent) => {
  expect(soilPercentForLevel(key)).toBe(percent);
});

describe("soilCheckFootnote", () => {
  it.each([
    ["on a sensor", 0, true, { kind: "measured" }],
    ["count unknown", null, false, { kind: "explanation" }],
    ["no check yet", 0, false, { kind: "remaining", n: 2 }],
    ["one check since watering", 1, false, { kind: "remaining", n: 1 }],
    ["two checks", 2, false, { kind: "explanation" }],
    ["more than enough", 7, false, { kind: "explanation" }],
  ])("%s", (_, count, measured, footnote) => {
    expect(soilCheckFootnote(count, measured)).toEqual(footnote);
  });
});

describe("countCycleChecks", () => {
  const start = Date.parse("2026-06-01T00:00:00.000Z");
  const now = Date.parse("2026-06-05T00:00:00.000Z");
  it("counts distinct times with a value inside the cycle", () => {
    const readings = [
      { recorded_at: "2026-06-04T10:00:00.000Z", soil_moisture: 30 },
      { recorded_at: "2026-06-04T10:00:00.000Z", soil_moisture: 30 },
      { recorded_at: "2026-06-03T10:00:00.000Z", soil_moisture: null },
      { recorded_at: "2026-05-31T10:00:00.000Z", soil_moisture: 55 },
      { recorded_at: "2026-06-06T10:00:00.000Z", soil_moisture: 55 },
      { recorded_at: "2026-06-02T10:00:00.000Z", soil_moisture: 10 },
    ];
    expect(countCycleChecks(readings, start, now)).toBe(2);
  });
});
