import { describe, expect, it } from "vitest";
import type { Zone } from "@features/places";
import {
  applySoilSelection,
  needsRecalibration,
  type SpecimenMetadataPatch,
} from "@features/plants";
import { applyMetadataToDna, metadataColumns } from "@features/plants/model/metadata-patch";

const NOW = "2026-06-01T12:00:00.000Z";
const ZONES: Zone[] = [
  { id: "z1", name: "Kitchen", nameKey: "kitchen", type: "indoor", lightLevel: null, facing: null },
  { id: "z2", name: "Shed", nameKey: null, type: null, lightLevel: null, facing: null },
];

const apply = (dna: unknown, patch: SpecimenMetadataPatch) =>
  applyMetadataToDna(dna, patch, ZONES, NOW);

describe("applySoilSelection", () => {
  it.each([
    [
      "keeps the model's multiplier aside the first time and takes the catalogue's",
      { soil_multiplier: 1.2 },
      { id: "74024267-b2c3-4270-894f-c951ccef0593", name: "Moisture retaining" },
      {
        ai_soil_multiplier: 1.2,
        soil_multiplier: 0.7,
        soil_type_id: "74024267-b2c3-4270-894f-c951ccef0593",
      },
    ],
    [
      "finds the catalogue entry by a loosely typed name",
      { soil_multiplier: "1.1" },
      { id: "other", name: "  chunky   /  AIRY " },
      { ai_soil_multiplier: 1.1, soil_multiplier: 1.5 },
    ],
    [
      "a soil without a multiplier falls back to the model's",
      { soil_multiplier: 1.2 },
      { id: "713078c8-df3d-4d1d-8cef-c2f092e4c0ba", name: "Custom mix" },
      { ai_soil_multiplier: 1.2, soil_multiplier: 1.2 },
    ],
    [
      "a second choice keeps the first kept multiplier",
      { soil_multiplier: 0.7, ai_soil_multiplier: 1.3 },
      null,
      { ai_soil_multiplier: 1.3, soil_multiplier: 1.3, soil_type_id: null, soil_name: null },
    ],
    [
      "a model multiplier that is no number is kept as none",
      { soil_multiplier: "lots" },
      { id: "x", name: "Bark" },
      { ai_soil_multiplier: null, soil_multiplier: null },
    ],
  ])("%s", (_, physical, choice, expected) => {
    expect(applySoilSelection(physical, choice)).toMatchObject(expected);
  });
});

describe("applyMetadataToDna", () => {
  it("never changes the stored document in place", () => {
    const stored = { physical: { pot_size_id: "p1" }, inception_env: { location_context: "Hall" } };
    const before = structuredClone(stored);
    apply(stored, { location: "Kitchen", inGround: true });
    expect(stored).toEqual(before);
  });

  it.each([
    [
      "a known zone sets its id and type, and the older section follows",
      { Inception: { location: "Hall" }, placement_type: "outdoor" },
      { location: " kitchen " },
      {
        inception_env: { location_context: "kitchen" },
        Inception: { location: "kitchen" },
        location_id: "z1",
        placement_type: "indoor",
      },
    ],
    [
      "a zone without a type leaves the placement",
      { placement_type: "outdoor" },
      { location: "Shed" },
      { location_id: "z2", placement_type: "outdoor" },
    ],
    [
      "an emptied place clears the id",
      { location_id: "z1" },
      { location: "  " },
      { inception_env: { location_context: null }, location_id: null },
    ],
    [
      "a pot leaves the ground",
      { physical: { is_in_ground: true } },
      { pot: { id: "p2", diameterCm: 18, volumeL: 2.5 } },
      {
        physical: {
          pot_size_id: "p2",
          surface_diameter_cm: 18,
          estimated_volume_l: 2.5,
          is_in_ground: false,
        },
      },
    ],
    [
      "no pot clears only the pot",
      {
        physical: {
          pot_size_id: "p2",
          surface_diameter_cm: 18,
          estimated_volume_l: 2.5,
          is_in_ground: false,
        },
      },
      { pot: null },
      {
        physical: {
          pot_size_id: null,
          surface_diameter_cm: null,
          estimated_volume_l: null,
          is_in_ground: false,
        },
      },
    ],
    [
      "into the ground drops the pot",
      { physical: { pot_size_id: "p2", surface_diameter_cm: 18 } },
      { inGround: true },
      { physical: { pot_size_id: null, surface_diameter_cm: null, is_in_ground: true } },
    ],
    [
      "light and humidity are trimmed, blanks are none",
      "not json",
      { light: " Bright indirect ", humidity: "" },
      {
        horticulture_intelligence: {
          light_requirement: "Bright indirect",
          humidity_preference: null,
        },
      },
    ],
    [
      "a rooted outcome is dated",
      { growth: { origin: "propagation" } },
      { propagationOutcome: "rooted" },
      { growth: { origin: "propagation", outcome: "rooted", settled_at: NOW } },
    ],
  ])("%s", (_, stored, patch, expected) => {
    expect(apply(stored, patch)).toMatchObject(expected);
  });

  it("any other outcome reopens the propagation", () => {
    const dna = apply(
      { growth: { origin: "seed", outcome: "failed", settled_at: NOW } },
      { propagationOutcome: null },
    );
    expect(dna.growth).toEqual({ origin: "seed" });
  });
});

describe("metadataColumns", () => {
  it("trims names and refuses blank ones", () => {
    expect(metadataColumns({ displayName: " Fern ", scientificName: "Nephrolepis" })).toEqual({
      display_name: "Fern",
      scientific_name: "Nephrolepis",
    });
    expect(() => metadataColumns({ displayName: "  " })).toThrow("Display name can’t be empty.");
    expect(() => metadataColumns({ scientificName: "" })).toThrow(
      "Scientific name can’t be empty.",
    );
  });
});

describe("needsRecalibration", () => {
  it.each([
    [{ humidity: "High" }, false],
    [{ acquiredAt: NOW, displayName: "Fern" }, false],
    [{ humidity: "High", location: "Kitchen" }, true],
    [{ pot: null }, true],
    [{ propagationOutcome: "rooted" }, true],
  ])("%j: %s", (patch, expected) => {
    expect(needsRecalibration(patch)).toBe(expected);
  });
});
