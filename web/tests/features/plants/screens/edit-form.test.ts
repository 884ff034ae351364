import { describe, expect, it } from "vitest";
import { projectSpecimen, type Specimen } from "@features/plants";
import {
  editDraftChanged,
  editDraftProblems,
  editPatch,
  initialEditDraft,
  type EditDraft,
} from "@features/plants/screens/dialogs/edit-form";

const POTS = [
  { id: "pot-small", volumeL: 1, diameterMinCm: 10, diameterMaxCm: 12.4 },
  { id: "pot-large", volumeL: 5, diameterMinCm: 20, diameterMaxCm: null },
];
const SOILS = [
  { id: "soil-chunky", name: "Chunky / Airy", description: null },
  { id: "soil-normal", name: "Normal / All-purpose", description: null },
];
const CATALOGUES = { pots: POTS, soils: SOILS };

function specimen(physical: Record<string, unknown> = {}): Specimen {
  return projectSpecimen({
    id: "s-1",
    user_id: "u-1",
    display_name: "Fern",
    scientific_name: "Nephrolepis exaltata",
    dna: {
      horticulture_intelligence: { light_requirement: "Bright indirect, no afternoon sun" },
      inception_env: { location_context: "Kitchen" },
      physical,
    },
  });
}

describe("the edit dialog's draft", () => {
  it("starts from the record, the soil matched by its name as people retype it", () => {
    const draft = initialEditDraft(
      specimen({ pot_size_id: "pot-small", soil_name: "  chunky /  airy " }),
      SOILS,
    );
    expect(draft).toEqual({
      name: "Fern",
      species: "Nephrolepis exaltata",
      location: "Kitchen",
      light: "Bright indirect, no afternoon sun",
      humidity: null,
      potId: "pot-small",
      soilId: "soil-chunky",
      inGround: false,
    });
    expect(editDraftChanged(draft, { ...draft })).toBe(false);
    expect(editDraftChanged({ ...draft, location: "Hall" }, draft)).toBe(true);
  });

  it.each<[Partial<EditDraft>, string[]]>([
    [{}, []],
    [{ name: "   " }, ["nameRequired"]],
    [{ species: "" }, ["speciesRequired"]],
    [{ name: "", species: " " }, ["nameRequired", "speciesRequired"]],
  ])("refuses blank names: %o", (change, problems) => {
    const draft = { ...initialEditDraft(specimen(), SOILS), ...change };
    expect(editDraftProblems(draft)).toEqual(problems);
  });
});

describe("the edit the dialog sends", () => {
  const ALWAYS = {
    displayName: "Fern",
    scientificName: "Nephrolepis exaltata",
    location: "Kitchen",
    light: "Bright indirect, no afternoon sun",
    humidity: null,
  };

  it.each<[string, Record<string, unknown>, Partial<EditDraft>, Record<string, unknown>]>([
    ["nothing changed: names, place, light and humidity still go", {}, {}, {}],
    ["only the humidity changed", {}, { humidity: "High" }, { humidity: "High" }],
    [
      "a soil other than the current one",
      { soil_name: "Chunky / Airy" },
      { soilId: "soil-normal" },
      { soil: { id: "soil-normal", name: "Normal / All-purpose" } },
    ],
    ["the soil cleared", { soil_name: "Chunky / Airy" }, { soilId: null }, { soil: null }],
    [
      "a pot chosen: its largest diameter and volume",
      {},
      { potId: "pot-small" },
      { pot: { id: "pot-small", diameterCm: 12.4, volumeL: 1 } },
    ],
    [
      "a pot without a largest diameter gives its smallest",
      {},
      { potId: "pot-large" },
      { pot: { id: "pot-large", diameterCm: 20, volumeL: 5 } },
    ],
    ["the pot cleared", { pot_size_id: "pot-small" }, { potId: null }, { pot: null }],
    ["into the ground", { pot_size_id: "pot-small" }, { inGround: true }, { inGround: true }],
    ["already in the ground: nothing more", { is_in_ground: true }, { potId: "pot-small" }, {}],
    [
      "out of the ground into a pot",
      { is_in_ground: true },
      { inGround: false, potId: "pot-small" },
      { inGround: false, pot: { id: "pot-small", diameterCm: 12.4, volumeL: 1 } },
    ],
    [
      "out of the ground, no pot chosen",
      { is_in_ground: "true" },
      { inGround: false },
      { inGround: false },
    ],
  ])("%s", (_, physical, change, expected) => {
    const record = specimen(physical);
    const initial = initialEditDraft(record, SOILS);
    expect(editPatch({ ...initial, ...change }, initial, CATALOGUES)).toEqual({
      ...ALWAYS,
      ...(change.humidity !== undefined && { humidity: change.humidity }),
      ...expected,
    });
  });
});
