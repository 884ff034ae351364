import { describe, expect, it } from "vitest";
import {
  careExtrasFor,
  careExtrasOf,
  careOptInsOf,
  humidityProfile,
  type ExtrasInput,
} from "@features/care";
import { specimen } from "./fixtures";

const indoor = (parts: Partial<ExtrasInput> = {}): ExtrasInput => ({
  placement: "indoor",
  inGround: false,
  location: "Living Room",
  airSource: null,
  airHumidity: null,
  humidityPreference: "High",
  family: "Araceae",
  windowFacing: "S",
  ...parts,
});

describe("careExtrasFor", () => {
  it.each([
    ["an indoor humidity lover by a window", indoor(), true, null, true, null],
    ["outdoor placement", indoor({ placement: "outdoor" }), false, "outdoor", false, "outdoor"],
    ["planted in the ground", indoor({ inGround: true }), false, "outdoor", false, "outdoor"],
    [
      "no placement, the location reads outdoor",
      indoor({ placement: null, location: "  Outdoor " }),
      false,
      "outdoor",
      false,
      "outdoor",
    ],
    [
      "no placement, the air comes from the weather",
      indoor({ placement: null, airSource: "weather" }),
      false,
      "outdoor",
      false,
      "outdoor",
    ],
    [
      "indoor placement outranks weather air",
      indoor({ airSource: "weather", airHumidity: 40 }),
      true,
      null,
      true,
      null,
    ],
    ["no window facing", indoor({ windowFacing: null }), false, "no-window", true, null],
    [
      "gesneriads are never misted",
      indoor({ family: " Gesneriaceae " }),
      true,
      null,
      false,
      "leaves-mark",
    ],
    [
      "no humidity preference",
      indoor({ humidityPreference: null }),
      true,
      null,
      false,
      "no-target",
    ],
    [
      "a medium preference",
      indoor({ humidityPreference: "Medium (40-60%)" }),
      true,
      null,
      false,
      "target-not-high",
    ],
    ["air at the target", indoor({ airHumidity: 60 }), true, null, false, "air-meets-target"],
    ["air above the target", indoor({ airHumidity: 65 }), true, null, false, "air-meets-target"],
    [
      "the range's first figure is the target",
      indoor({ humidityPreference: "High (70-90%)", airHumidity: 65 }),
      true,
      null,
      true,
      null,
    ],
    [
      "very high without a range targets 80",
      indoor({ humidityPreference: "Very high", airHumidity: 75 }),
      true,
      null,
      true,
      null,
    ],
  ] as const)("%s", (_, input, rotate, rotateReason, mist, mistReason) => {
    expect(careExtrasFor(input)).toEqual({
      rotate: { needed: rotate, reason: rotateReason },
      mist: { needed: mist, reason: mistReason },
    });
  });
});

describe("careExtrasOf", () => {
  const plant = specimen({
    dna: {
      placement_type: "indoor",
      horticulture_intelligence: { humidity_preference: "Ridicată (65-80%)" },
    },
    shadow: { last_light_budget: { facing: "E" }, last_simulation_weather: { humidity: 45 } },
  });

  it("reads the specimen's placement, window and air", () => {
    const extras = careExtrasOf(plant, { rotate: true, mist: true });
    expect(extras.rotate.needed).toBe(true);
    expect(extras.mist.needed).toBe(true);
  });

  it("an extra the user has not opted into is not needed", () => {
    expect(careExtrasOf(plant, { rotate: false, mist: true })).toEqual({
      rotate: { needed: false, reason: "opted-out" },
      mist: { needed: true, reason: null },
    });
  });

  it.each([
    [null, { rotate: false, mist: false }],
    [{}, { rotate: false, mist: false }],
    [
      { rotateEnabled: true, mistEnabled: false },
      { rotate: true, mist: false },
    ],
  ])("careOptInsOf(%o)", (profile, optIns) => {
    expect(careOptInsOf(profile)).toEqual(optIns);
  });
});

describe("humidityProfile", () => {
  it.each([
    ["", null, null],
    ["High", "high", null],
    ["High (60-80%)", "high", "60-80%"],
    ["Very high (80%+)", "very_high", "80%+"],
    ["Moderate to high", "medium", null],
    ["(humid) low light, keep high (70%)", "low", "70%"],
    ["Hoch", "high", null],
    ["Foarte ridicată", "very_high", null],
    ["湿度高", "high", null],
    ["Something else", null, null],
  ])("%j", (text, band, range) => {
    expect(humidityProfile(text)).toEqual({ band, range });
  });
});
