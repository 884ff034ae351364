import { describe, expect, it } from "vitest";
import { projectSpecimen } from "@features/plants";
import {
  initialIntakeDraft,
  intakeSave,
  type IntakeDraft,
} from "@features/plants/screens/dialogs/intake-form";

const POTS = [{ id: "pot-1", volumeL: 1, diameterMinCm: 10, diameterMaxCm: 12 }];
const SOILS = [{ id: "soil-1", name: "Fast draining", description: null }];
const NOW = new Date("2026-06-01T12:00:00.000Z");

const specimen = (physical: Record<string, unknown>) =>
  projectSpecimen({ id: "s-1", user_id: "u-1", display_name: "Fern", dna: { physical } });

function save(physical: Record<string, unknown>, change: Partial<IntakeDraft>) {
  const initial = initialIntakeDraft(specimen(physical), SOILS);
  return intakeSave({ ...initial, ...change }, initial, { pots: POTS, soils: SOILS }, NOW);
}

describe("the intake sheet's save", () => {
  it("sends nothing and recalibrates when nothing was answered", () => {
    expect(save({}, {})).toEqual({ patch: {}, recalibrate: true, wateredDaysAgo: null });
  });

  it.each([
    ["today", 0],
    ["yesterday", 1],
    ["fewDays", 3],
    ["week", 7],
  ] as const)("leaves the recalibration to the watering logged %s", (watered, days) => {
    expect(save({}, { watered })).toMatchObject({ recalibrate: false, wateredDaysAgo: days });
  });

  it.each([
    ["new", undefined],
    ["weeks", "2026-05-18T12:00:00.000Z"],
    ["months", "2025-12-03T12:00:00.000Z"],
    ["years", undefined],
  ] as const)("dates the plant's arrival for %s", (owned, acquiredAt) => {
    expect(save({}, { owned }).patch.acquiredAt).toBe(acquiredAt);
  });

  it.each<[string, Record<string, unknown>, Partial<IntakeDraft>, Record<string, unknown>]>([
    [
      "a pot and a soil",
      {},
      { potId: "pot-1", soilId: "soil-1" },
      {
        pot: { id: "pot-1", diameterCm: 12, volumeL: 1 },
        soil: { id: "soil-1", name: "Fast draining" },
      },
    ],
    ["into the ground", {}, { inGround: true }, { inGround: true }],
    ["out of the ground", { is_in_ground: 1 }, { inGround: false }, { inGround: false }],
    ["still in the ground", { is_in_ground: true }, {}, {}],
  ])("%s", (_, physical, change, patch) => {
    expect(save(physical, change).patch).toEqual(patch);
  });
});
