import { describe, expect, it, vi } from "vitest";
import { saveSpecimenMetadata } from "@features/plants";
import { archiveSpecimen } from "@features/plants/data/archive";
import { createSpecimen } from "@features/plants/data/create-specimen";
import { deleteSpecimen } from "@features/plants/data/delete-specimen";
import { fakeTables, shape, type RecordedQuery } from "./fake-tables";

const NOW = new Date("2026-06-01T12:00:00.000Z");
const SESSION = { accessToken: "token-1", userId: "u1" };

describe("createSpecimen", () => {
  const PARENT_DNA = {
    taxonomy: { family: "Araceae" },
    baseline: { watering_interval_days: 7 },
    identity: { common_name: "Monstera" },
    safety: { is_pet_friendly: false },
    dormancy: "winter",
    horticulture_intelligence: { light_requirement: "Bright indirect", care_notes: "Wipe leaves" },
    physical: { pot_size_id: "p9" },
  };

  function backend() {
    return fakeTables({
      answer: (query: RecordedQuery) =>
        query.operation === "select"
          ? { data: { dna: JSON.stringify(PARENT_DNA) } }
          : { data: { id: "new", user_id: "u1", ...(query.values as object) } },
    });
  }

  it("copies what the young plant inherits from its parent, and what the user said wins", async () => {
    const { client, queries } = backend();
    const { plant, rawRow } = await createSpecimen(
      client,
      "u1",
      {
        displayName: "Monstera pup",
        scientificName: "Monstera deliciosa",
        type: "propagation",
        environment: { light: null, humidity: "High", location: "Kitchen" },
        propagation: { parentId: "parent", parentName: "Big Monstera", method: "cutting" },
      },
      NOW,
    );
    expect(shape(queries[0])).toEqual(["specimens_v4", "select", "eq", "limit"]);
    const inserted = queries[1]?.values as { dna: Record<string, unknown>; shadow_state: unknown };
    expect(inserted.dna).toEqual({
      taxonomy: { family: "Araceae" },
      baseline: { watering_interval_days: 7 },
      identity: { common_name: "Monstera" },
      safety: { is_pet_friendly: false },
      horticulture_intelligence: {
        light_requirement: "Bright indirect",
        humidity_preference: "High",
        care_notes: "Wipe leaves",
      },
      Inception: { location: "Kitchen" },
      growth: { origin: "propagation" },
      propagation: { parent_id: "parent", parent_name: "Big Monstera", method: "cutting" },
    });
    expect(inserted.shadow_state).toEqual({
      status: "stable",
      health_score: 100,
      last_updated: NOW.toISOString(),
    });
    expect(rawRow.id).toBe("new");
    expect(plant).toMatchObject({
      name: "Monstera pup",
      parent_id: "parent",
      growth_origin: "propagation",
    });
  });

  it("reads no parent for a sown plant", async () => {
    const { client, queries } = backend();
    await createSpecimen(
      client,
      "u1",
      { displayName: "Basil", scientificName: "Ocimum basilicum", type: "seed" },
      NOW,
    );
    expect(queries.map((query) => query.operation)).toEqual(["insert"]);
    expect((queries[0]?.values as { dna: object }).dna).toEqual({
      horticulture_intelligence: { light_requirement: null, humidity_preference: null },
      Inception: { location: null },
      growth: { origin: "seed" },
    });
  });

  it.each([
    ["without a user", null, () => ({}), "Not signed in"],
    ["when the insert returns no row", "u1", () => ({ data: null }), "Insert returned no row"],
  ])("fails %s", async (_, userId, answer, message) => {
    const { client } = fakeTables({ answer });
    await expect(
      createSpecimen(client, userId, { displayName: "A", scientificName: "B", type: "owned" }, NOW),
    ).rejects.toThrow(message);
  });
});

describe("saveSpecimenMetadata", () => {
  function backend() {
    return fakeTables({
      answer: (query: RecordedQuery) => {
        if (query.table === "user_locations")
          return { data: [{ id: "z1", name: "Kitchen", type: "indoor" }] };
        if (query.operation === "select")
          return {
            data: {
              dna: { horticulture_intelligence: { humidity_preference: "Low" } },
              user_id: "owner",
            },
          };
        return {};
      },
    });
  }

  it("recalibrates a dialog save that changed only the humidity, since the place always goes along", async () => {
    const { client, queries } = backend();
    const calibrate = vi.fn(() => Promise.reject(new Error("model down")));
    await saveSpecimenMetadata(
      {
        plantId: "s1",
        patch: {
          displayName: "Fern",
          scientificName: "Nephrolepis",
          location: "Kitchen",
          light: "Medium",
          humidity: "High",
        },
      },
      { client, session: SESSION, calibrate, now: NOW },
    );
    expect(queries.map(shape)).toEqual([
      ["specimens_v4", "select", "eq"],
      ["user_locations", "select", "eq"],
      ["specimens_v4", "update", "eq"],
    ]);
    // The owner's rooms, not whoever is editing.
    expect(queries[1]?.filters).toEqual([["eq", "user_id", "owner"]]);
    expect(queries[2]?.values).toMatchObject({
      display_name: "Fern",
      updated_at: NOW.toISOString(),
      dna: { location_id: "z1", placement_type: "indoor" },
    });
    expect(calibrate).toHaveBeenCalledWith("token-1", "s1", "u1");
  });

  it.each([
    ["humidity alone", { humidity: "High" }, SESSION, true, false],
    ["no session", { light: "Low" }, null, true, false],
    ["the caller declined", { pot: null }, SESSION, false, false],
    ["a soil change", { soil: null }, SESSION, true, true],
  ])("recalibration with %s", async (_, patch, session, recalibrate, expected) => {
    const { client } = backend();
    const calibrate = vi.fn(() => Promise.resolve());
    await saveSpecimenMetadata(
      { plantId: "s1", patch, recalibrate },
      { client, session, calibrate, now: NOW },
    );
    expect(calibrate.mock.calls.length > 0).toBe(expected);
  });

  it("writes nothing for an empty patch and refuses a blank name before any read", async () => {
    const { client, queries } = backend();
    await saveSpecimenMetadata(
      { plantId: "s1", patch: {} },
      { client, session: SESSION, now: NOW },
    );
    await expect(
      saveSpecimenMetadata(
        { plantId: "s1", patch: { displayName: " ", light: "Low" } },
        { client, session: SESSION },
      ),
    ).rejects.toThrow("Display name can’t be empty.");
    expect(queries).toEqual([]);
  });

  it("fails when the update is refused, without recalibrating", async () => {
    const refusal = { message: "permission denied" };
    const { client } = fakeTables({
      answer: (query) =>
        query.operation === "update" ? { error: refusal } : { data: { dna: {}, user_id: "u1" } },
    });
    const calibrate = vi.fn(() => Promise.resolve());
    await expect(
      saveSpecimenMetadata(
        { plantId: "s1", patch: { light: "Low" } },
        { client, session: SESSION, calibrate },
      ),
    ).rejects.toBe(refusal);
    expect(calibrate).not.toHaveBeenCalled();
  });
});

describe("archiveSpecimen", () => {
  it("archives even when the reminders cannot be cleared", async () => {
    const { client, queries } = fakeTables({
      answer: (query) => (query.table === "notifications" ? { error: { message: "nope" } } : {}),
    });
    await archiveSpecimen(client, "s1", NOW);
    expect(
      queries.map((query) => [query.table, query.operation, query.values, query.filters]),
    ).toEqual([
      ["specimens_v4", "update", { archived_at: NOW.toISOString() }, [["eq", "id", "s1"]]],
      ["notifications", "delete", null, [["eq", "specimen_id", "s1"]]],
    ]);
  });

  it("leaves the reminders alone when the archive fails", async () => {
    const refusal = { message: "denied" };
    const { client, queries } = fakeTables({ answer: () => ({ error: refusal }) });
    await expect(archiveSpecimen(client, "s1", NOW)).rejects.toBe(refusal);
    expect(queries).toHaveLength(1);
  });
});

describe("deleteSpecimen", () => {
  it("removes the stored photos under the owner's folder, then the row", async () => {
    const { client, queries, storageCalls } = fakeTables({
      storage: (call) =>
        call.method === "list"
          ? Promise.resolve({ data: [{ name: "1.jpg" }, { name: "1_thumb.jpg" }], error: null })
          : undefined,
    });
    await deleteSpecimen(client, "u1", "s1");
    expect(storageCalls).toEqual([
      { bucket: "plant-images", method: "list", args: ["u1/s1", { limit: 1000 }] },
      { bucket: "plant-images", method: "remove", args: [["u1/s1/1.jpg", "u1/s1/1_thumb.jpg"]] },
    ]);
    expect(shape(queries[0])).toEqual(["specimens_v4", "delete", "eq"]);
  });

  it("deletes the row even when the photos cannot be listed", async () => {
    const { client, queries } = fakeTables({
      storage: () => Promise.reject(new Error("storage down")),
    });
    await deleteSpecimen(client, "u1", "s1");
    expect(queries).toHaveLength(1);
  });
});
