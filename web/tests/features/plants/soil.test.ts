import { describe, expect, it } from "vitest";
import { projectSpecimen, soilBand, specimenSoil } from "@features/plants";

const NOW = Date.parse("2026-06-10T12:00:00.000Z");
const DAY = 86_400_000;
const ago = (days: number) => new Date(NOW - days * DAY).toISOString();

function plant(shadow: object, lastCalibration: string | null = null) {
  return projectSpecimen({
    id: "s1",
    user_id: "u1",
    shadow_state: shadow,
    last_calibration: lastCalibration,
  });
}

describe("specimenSoil", () => {
  it("carries the model's reading forward at the default rate", () => {
    const soil = specimenSoil(
      plant({ virtual_moisture: 80, last_calibrated_at: ago(2) }),
      null,
      NOW,
    );
    expect(soil).toMatchObject({ percent: 68, band: "normal", isDry: false });
  });

  it("restarts from full after a watering logged since the calibration", () => {
    const soil = specimenSoil(
      plant({ virtual_moisture: 30, daily_depletion_percentage: 10, last_calibrated_at: ago(3) }),
      ago(1),
      NOW,
    );
    expect(soil?.percent).toBe(90);
  });

  it("ignores a watering from before the calibration", () => {
    const soil = specimenSoil(
      plant({ virtual_moisture: 50, last_calibrated_at: ago(1) }),
      ago(2),
      NOW,
    );
    expect(soil?.percent).toBe(44);
  });

  it.each([
    [
      "the model's own last watering when none was logged",
      { last_action_timestamps: { watering: ago(1) } },
      94,
    ],
    ["the specimen's score time when the shadow has no calibration", {}, 50 - 6 * 4],
  ])("anchors on %s", (_, extra, expected) => {
    const soil = specimenSoil(plant({ virtual_moisture: 50, ...extra }, ago(4)), undefined, NOW);
    expect(soil?.percent).toBe(expected);
  });

  it.each([
    ["no reading at all", {}, null],
    ["no valid anchor: the reading as it stands, clamped", { virtual_moisture: 130 }, 100],
    ["never below empty", { virtual_moisture: 10, last_calibrated_at: ago(30) }, 0],
    [
      "a zero rate means the default",
      { virtual_moisture: 60, daily_depletion_percentage: 0, last_calibrated_at: ago(1) },
      54,
    ],
  ])("%s", (_, shadow, expected) => {
    expect(specimenSoil(plant(shadow), null, NOW)?.percent ?? null).toBe(expected);
  });

  it("bands on the unrounded value: 70.4 shows 70 yet is damp", () => {
    const soil = specimenSoil(
      plant({ virtual_moisture: 70.4, last_calibrated_at: new Date(NOW).toISOString() }),
      null,
      NOW,
    );
    expect(soil).toMatchObject({ percent: 70, band: "damp" });
  });
});

describe("soilBand", () => {
  it.each([
    [70.01, "damp"],
    [70, "normal"],
    [40, "normal"],
    [39.9, "dry"],
    [20, "dry"],
    [19.99, "critically_dry"],
    [0, "critically_dry"],
  ])("%d is %s", (value, band) => {
    expect(soilBand(value)).toBe(band);
  });
});
