import { describe, expect, it } from "vitest";
import type { Zone } from "@features/places";
import { findRoomByName, resolveSpecimenPlacement } from "@features/plants";

const zone = (id: string, name: string, type: Zone["type"]): Zone => ({
  id,
  name,
  nameKey: null,
  type,
  lightLevel: null,
  facing: null,
});

const ZONES = [
  zone("z1", "living room", "indoor"),
  zone("z2", "Living Room", "indoor"),
  zone("z3", "Balcony", "outdoor"),
  zone("z4", "Shed", null),
];

describe("findRoomByName", () => {
  it.each([
    ["the exact name before a loose match listed earlier", "Living Room", "z2"],
    ["trimmed and in lower case", "  BALCONY ", "z3"],
    ["nothing for an empty name", "", null],
    ["nothing for an unknown name", "Attic", null],
  ])("%s", (_, name, expected) => {
    expect(findRoomByName(name, ZONES)?.id ?? null).toBe(expected);
  });
});

describe("resolveSpecimenPlacement", () => {
  it.each([
    [
      "no place named: what the last edit stored",
      { placement_type: "outdoor", location_id: "z9" },
      { placement: "outdoor", locationId: "z9", room: null },
    ],
    [
      "a known zone decides type and id",
      {
        placement_type: "outdoor",
        location_id: "old",
        inception_env: { location_context: "Living Room" },
      },
      { placement: "indoor", locationId: "z2" },
    ],
    [
      "a zone without a type keeps the stored placement",
      { placement_type: "outdoor", Inception: { location: "shed" } },
      { placement: "outdoor", locationId: "z4" },
    ],
    [
      "a name no zone has: no id, no room",
      { placement_type: "indoor", location_id: "z1", inception_env: { location_context: "Attic" } },
      { placement: "indoor", locationId: null, room: null },
    ],
    [
      "a stored placement that is neither word is none",
      { placement_type: "greenhouse", location_id: "" },
      { placement: null, locationId: null, room: null },
    ],
  ])("%s", (_, dna, expected) => {
    expect(resolveSpecimenPlacement(dna, ZONES)).toMatchObject(expected);
  });
});
