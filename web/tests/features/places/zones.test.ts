import { describe, expect, it } from "vitest";
import { fetchZones, mapZoneRow } from "@features/places";
import { fakeTables } from "../plants/fake-tables";

describe("mapZoneRow", () => {
  it.each([
    [
      "a preset place with its light",
      {
        id: "z1",
        name: "Kitchen",
        name_key: "kitchen",
        type: "indoor",
        light_level: "high",
        facing: "S",
      },
      {
        id: "z1",
        name: "Kitchen",
        nameKey: "kitchen",
        type: "indoor",
        lightLevel: "high",
        facing: "S",
      },
    ],
    [
      "values outside their sets are none",
      {
        id: "z2",
        name: "Roof",
        name_key: "",
        type: "attic",
        light_level: "blinding",
        facing: "north",
      },
      { id: "z2", name: "Roof", nameKey: null, type: null, lightLevel: null, facing: null },
    ],
  ])("%s", (_, row, expected) => {
    expect(mapZoneRow(row)).toEqual(expected);
  });
});

describe("fetchZones", () => {
  it("reads the user's places and passes a refusal on unchanged", async () => {
    const { client, queries } = fakeTables({
      answer: () => ({ data: [{ id: "z1", name: "Patio", type: "outdoor" }] }),
    });
    await expect(fetchZones(client, "u1")).resolves.toMatchObject([
      { name: "Patio", type: "outdoor" },
    ]);
    expect(queries[0]).toMatchObject({
      table: "user_locations",
      columns: "id, name, name_key, type, light_level, facing",
      filters: [["eq", "user_id", "u1"]],
    });
    const refusal = { message: "denied" };
    await expect(
      fetchZones(fakeTables({ answer: () => ({ error: refusal }) }).client, "u1"),
    ).rejects.toBe(refusal);
  });
});
