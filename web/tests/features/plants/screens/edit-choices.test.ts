import { describe, expect, it } from "vitest";
import {
  chipValue,
  chosenChip,
  currentSoilId,
  HUMIDITY_CHOICES,
  humidityChoiceOf,
  LIGHT_CHOICES,
  lightChoiceOf,
  nameSuggestions,
  potLabel,
  readsIndoor,
  STORED_CHIP,
  textChips,
} from "@features/plants/screens/dialogs/edit-choices";
import { humidityBand } from "@features/plants/screens/dialogs/humidity-band";

describe("light and humidity chips", () => {
  it.each([
    ["Full sun", "full_sun"],
    ["bright_indirect", "bright_indirect"],
    ["Low to medium", "low"],
    ["Partial shade", "low"],
    ["Moderate, filtered", "medium"],
    ["High light", null],
    ["Whatever suits it", null],
    [null, null],
  ])("light %o reads as %o", (text, choice) => {
    expect(lightChoiceOf(text)).toBe(choice);
  });

  it.each([
    ["Moderate to high", "medium", "medium"],
    ["High (60-80%)", "high", "high"],
    ["Very high humidity", "very_high", "high"],
    ["Humidity (low 40%) tolerated, prefers high", "high", "high"],
    ["Dry air is fine", null, null],
  ])("humidity %o is band %o, chip %o", (text, band, choice) => {
    expect(humidityBand(text)).toBe(band);
    expect(humidityChoiceOf(text)).toBe(choice);
  });

  const label = (choice: string) => `label:${choice}`;

  it("keeps a stored text that matches no choice as an extra chip, chosen at first", () => {
    const stored = "Whatever suits it";
    const chips = textChips(LIGHT_CHOICES, label, stored, lightChoiceOf);
    expect(chips.map((chip) => chip.id)).toEqual([...LIGHT_CHOICES, STORED_CHIP]);
    expect(chips.at(-1)?.label).toBe(stored);
    expect(chosenChip(stored, stored, lightChoiceOf)).toBe(STORED_CHIP);
    expect(chipValue(chips.at(-1)!, stored, lightChoiceOf)).toBe(stored);
  });

  it("gives a detailed stored text back when its own chip is chosen again", () => {
    const stored = "High humidity, mist daily";
    const chips = textChips(HUMIDITY_CHOICES, label, stored, humidityChoiceOf);
    expect(chips).toHaveLength(3);
    expect(chosenChip(stored, stored, humidityChoiceOf)).toBe("high");
    expect(chipValue({ id: "high", label: "High" }, stored, humidityChoiceOf)).toBe(stored);
    expect(chipValue({ id: "low", label: "Low" }, stored, humidityChoiceOf)).toBe("Low");
    expect(chosenChip(null, stored, humidityChoiceOf)).toBeNull();
  });
});

describe("other choices", () => {
  it.each([
    ["Fern", ["Boston fern", "fern", " Sword fern "], ["Fern", "Boston fern", "Sword fern"]],
    ["Fern", ["FERN", " fern"], []],
    ["Fern", null, []],
    ["", ["Boston fern", "Sword fern"], ["Boston fern", "Sword fern"]],
  ])("names for %o among %o: %o", (current, suggested, expected) => {
    expect(nameSuggestions(current, suggested)).toEqual(expected);
  });

  it.each([
    [{ id: "abcdef123", volumeL: 2, diameterMinCm: 10, diameterMaxCm: 14.6 }, "⌀ 15 cm"],
    [{ id: "abcdef123", volumeL: 2.5, diameterMinCm: null, diameterMaxCm: null }, "2.5 L"],
    [{ id: "abcdef123", volumeL: null, diameterMinCm: null, diameterMaxCm: null }, "abcdef"],
  ])("pot %o reads %o", (pot, text) => {
    expect(potLabel(pot)).toBe(text);
  });

  it("finds the current soil by name first, then by id", () => {
    const soils = [
      { id: "a", name: "Fast draining", description: null },
      { id: "b", name: "Custom mix", description: null },
    ];
    expect(currentSoilId({ soil_type: "custom   MIX ", soil_type_id: "a" }, soils)).toBe("b");
    expect(currentSoilId({ soil_type: "Peat", soil_type_id: "a" }, soils)).toBe("a");
    expect(currentSoilId({ soil_type: null, soil_type_id: "gone" }, soils)).toBeNull();
  });

  const ZONES = [
    {
      id: "z1",
      name: "Kitchen",
      nameKey: null,
      type: "indoor" as const,
      lightLevel: null,
      facing: null,
    },
    {
      id: "z2",
      name: "Patio",
      nameKey: null,
      type: "outdoor" as const,
      lightLevel: null,
      facing: null,
    },
  ];

  it.each([
    ["kitchen", {}, true],
    ["Patio", { placement_type: "indoor" }, false],
    [" Indoor ", {}, true],
    ["Greenhouse", { placement_type: "indoor" }, true],
    ["Greenhouse", { placement_type: "outdoor" }, false],
  ])("location %o with %o reads indoor: %o", (location, dna, indoor) => {
    expect(readsIndoor(location, ZONES, dna)).toBe(indoor);
  });
});
