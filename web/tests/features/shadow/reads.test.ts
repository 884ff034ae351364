import { describe, expect, it } from "vitest";
import { fetchDigitalShadow, selectSanctuaryShadows } from "@features/shadow";
import { fakeTables } from "../plants/fake-tables";

const ID = "11111111-2222-3333-4444-555555555555";

describe("the shadow reads", () => {
  it.each([
    ["an object", { virtual_moisture: 40 }, { virtual_moisture: 40 }],
    ["JSON text", '{"virtual_moisture": 40}', { virtual_moisture: 40 }],
    ["unparsable text", "{not json", null],
    ["nothing", null, null],
  ])("reads a shadow document given as %s", async (_, document, state) => {
    const { client, queries } = fakeTables({
      answer: () => ({
        data: {
          id: ID,
          shadow_state: document,
          vitality_score: "71",
          last_calibration: "2026-06-01T00:00:00Z",
        },
      }),
    });
    expect(await fetchDigitalShadow(ID, client)).toEqual({
      plantId: ID,
      twinState: state,
      state,
      vitalityScore: 71,
      vitalityScoreUpdatedAt: "2026-06-01T00:00:00Z",
    });
    expect(queries[0]).toMatchObject({
      table: "specimen_shadow_v5",
      columns: "id, shadow_state, vitality_score, last_calibration",
      single: true,
    });
  });

  it("passes the backend's error through", async () => {
    const failure = { code: "PGRST116", message: "no row" };
    const { client } = fakeTables({ answer: () => ({ error: failure }) });
    await expect(fetchDigitalShadow(ID, client)).rejects.toBe(failure);
  });

  it("names each live specimen of the user by display name, else species, else the fallback", async () => {
    const { client, queries } = fakeTables({
      answer: () => ({
        data: [
          {
            id: "a",
            display_name: "Fern",
            scientific_name: "Nephrolepis",
            shadow_state: null,
            vitality_score: 50,
          },
          {
            id: "b",
            display_name: "",
            scientific_name: "Ficus",
            shadow_state: "{}",
            vitality_score: null,
          },
          {
            id: "c",
            display_name: null,
            scientific_name: null,
            shadow_state: {},
            vitality_score: "x",
          },
        ],
      }),
    });
    const rows = await selectSanctuaryShadows("user-1", "Specimen", client);
    expect(rows.map((row) => [row.name, row.vitalityScore])).toEqual([
      ["Fern", 50],
      ["Ficus", null],
      ["Specimen", null],
    ]);
    expect(queries[0]?.filters).toEqual([
      ["eq", "user_id", "user-1"],
      ["is", "archived_at", null],
      ["order", "id"],
      ["range", 0, 999],
    ]);
  });
});
