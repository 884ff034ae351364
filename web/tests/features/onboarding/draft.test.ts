import { describe, expect, it } from "vitest";
import { parseDraft, serializeDraft } from "@features/onboarding/draft";
import { initialOnboardingData } from "@features/onboarding/wizard-data";

describe("parseDraft", () => {
  it.each([
    ["nothing stored", null, null],
    ["text that is not JSON", "{v:1", null],
    ["a draft of another version", JSON.stringify({ v: 2, index: 3, data: {} }), null],
    ["a draft without a version", JSON.stringify({ index: 3, data: {} }), null],
    ["a non-numeric index", JSON.stringify({ v: 1, index: "3", data: {} }), { index: 0, data: {} }],
    [
      "an index past the last step",
      JSON.stringify({ v: 1, index: 40, data: {} }),
      { index: 5, data: {} },
    ],
    [
      "data that is not an object",
      JSON.stringify({ v: 1, index: 2, data: [1] }),
      { index: 2, data: {} },
    ],
    [
      "fields of the wrong shape fall away",
      JSON.stringify({
        v: 1,
        index: 1,
        data: {
          location: 5,
          latitude: "1",
          hasPets: false,
          units: "furlongs",
          goals: ["rescue", "x", "thrive"],
          lightByZone: { kitchen: "bright" },
        },
      }),
      { index: 1, data: { hasPets: false, goals: ["thrive", "rescue"] } },
    ],
  ])("%s", (_, text, expected) => {
    expect(parseDraft(text)).toEqual(expected);
  });

  it("reads back what it wrote", () => {
    const data = {
      ...initialOnboardingData("en", "Europe/Lisbon"),
      location: "Lisbon, Portugal",
      latitude: 38.72,
      longitude: -9.14,
      indoorZones: ["kitchen"],
      lightByZone: { kitchen: "unsure" as const },
      facingByZone: { kitchen: "SW" as const },
      touched: ["units" as const],
      skipped: ["household" as const],
    };
    expect(parseDraft(serializeDraft(3, data))).toEqual({ index: 3, data });
  });
});
