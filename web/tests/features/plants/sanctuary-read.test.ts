import { describe, expect, it } from "vitest";
import { fetchSpecimen, isSpecimenNotFound, selectSanctuary } from "@features/plants";
import { fakeTables, type RecordedQuery } from "./fake-tables";

const ROWS = [
  {
    id: "a",
    user_id: "u1",
    display_name: "Newest",
    vitality_score: 40,
    last_calibration: "2026-06-01T00:00:00Z",
    shadow_state: {
      status: "thirsty",
      last_action_timestamps: { watering: "2026-05-01T00:00:00Z" },
    },
  },
  {
    id: "b",
    user_id: "u1",
    display_name: "Older",
    vitality_score: 70,
    shadow_state: { status: "stable" },
  },
];

function sanctuaryBackend(failOn?: string) {
  return fakeTables({
    answer: (query: RecordedQuery) => {
      if (query.table === failOn) return { error: { message: `${failOn} failed` } };
      if (query.table === "specimens_v4") return { data: ROWS };
      if (query.table === "specimen_shadow_v5")
        return {
          data: [
            {
              id: "a",
              vitality_score: 88,
              last_calibration: null,
              shadow_state: { status: "healthy" },
            },
          ],
        };
      return {
        data: [
          { specimen_id: "a", created_at: "2026-06-09T08:00:00Z" },
          { specimen_id: "a", created_at: "2026-06-02T08:00:00Z" },
        ],
      };
    },
  });
}

describe("selectSanctuary", () => {
  it("reads the collection in three queries, the ids as one list each", async () => {
    const { client, queries } = sanctuaryBackend();
    await selectSanctuary("u1", client);
    expect(queries.map((query) => [query.table, query.columns, query.filters])).toEqual([
      [
        "specimens_v4",
        "*",
        [
          ["eq", "user_id", "u1"],
          ["is", "archived_at", null],
          ["order", "created_at", { ascending: false }],
        ],
      ],
      [
        "specimen_shadow_v5",
        "id, vitality_score, last_calibration, shadow_state",
        [["in", "id", ["a", "b"]]],
      ],
      [
        "care_logs",
        "specimen_id, created_at",
        [
          ["in", "specimen_id", ["a", "b"]],
          ["eq", "action_type", "water"],
          ["order", "created_at", { ascending: false }],
        ],
      ],
    ]);
  });

  it("lays the view's model state over the row's and the latest logged watering over the model's", async () => {
    const { client } = sanctuaryBackend();
    const [newest, older] = await selectSanctuary("u1", client);
    expect(newest).toMatchObject({
      name: "Newest",
      vitality_score: 88,
      // The view has no calibration time, so the row's stays.
      vitality_score_updated_at: "2026-06-01T00:00:00Z",
      health_status: "healthy",
      last_watered: "2026-06-09T08:00:00Z",
    });
    expect(older).toMatchObject({ name: "Older", vitality_score: 70, health_status: "stable" });
  });

  it("slices the id lists of a large collection, and still finds each specimen's state", async () => {
    const rows = Array.from({ length: 600 }, (_, index) => ({ id: `s${index}`, user_id: "u1" }));
    const { client, queries } = fakeTables({
      answer: (query: RecordedQuery) => {
        if (query.table === "specimens_v4") return { data: rows };
        const ids = query.filters[0]?.[2] as string[];
        if (query.table === "specimen_shadow_v5")
          return {
            data: ids.map((id) => ({ id, vitality_score: 50, shadow_state: { status: id } })),
          };
        return {
          data: ids.map((id) => ({ specimen_id: id, created_at: `2026-06-01T00:00:00Z ${id}` })),
        };
      },
    });
    const specimens = await selectSanctuary("u1", client);
    const listLength = (query: RecordedQuery) =>
      (query.filters.find(([name]) => name === "in")?.[2] as string[] | undefined)?.length ?? null;
    expect(queries.map((query) => [query.table, listLength(query)])).toEqual([
      ["specimens_v4", null],
      ["specimen_shadow_v5", 250],
      ["specimen_shadow_v5", 250],
      ["specimen_shadow_v5", 100],
      ["care_logs", 250],
      ["care_logs", 250],
      ["care_logs", 100],
    ]);
    expect(specimens[599]).toMatchObject({
      id: "s599",
      health_status: "s599",
      last_watered: "2026-06-01T00:00:00Z s599",
    });
  });

  it("asks nothing more for an empty collection", async () => {
    const { client, queries } = fakeTables({ answer: () => ({ data: [] }) });
    await expect(selectSanctuary("u1", client)).resolves.toEqual([]);
    expect(queries).toHaveLength(1);
  });

  it.each(["specimens_v4", "specimen_shadow_v5", "care_logs"])(
    "fails as a whole when the read of %s fails",
    async (table) => {
      const { client } = sanctuaryBackend(table);
      await expect(selectSanctuary("u1", client)).rejects.toEqual({ message: `${table} failed` });
    },
  );
});

describe("fetchSpecimen", () => {
  const ID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

  it("sends a malformed id nowhere and calls it not found", async () => {
    const { client, queries } = fakeTables();
    const failure = await fetchSpecimen("not-an-id", client).catch((error: unknown) => error);
    expect(isSpecimenNotFound(failure)).toBe(true);
    expect(queries).toEqual([]);
  });

  it("tells a missing row from a failed read", async () => {
    const missing = await fetchSpecimen(
      ID,
      fakeTables({ answer: () => ({ data: null }) }).client,
    ).catch((error: unknown) => error);
    expect(isSpecimenNotFound(missing)).toBe(true);
    const refused = await fetchSpecimen(
      ID,
      fakeTables({ answer: () => ({ error: { code: "08006", message: "connection failure" } }) })
        .client,
    ).catch((error: unknown) => error);
    expect(isSpecimenNotFound(refused)).toBe(false);
  });

  it("reads the view's whole row for that id", async () => {
    const { client, queries } = fakeTables({
      answer: () => ({ data: { id: ID, user_id: "u1", display_name: "Fern" } }),
    });
    await expect(fetchSpecimen(ID, client)).resolves.toMatchObject({ id: ID, name: "Fern" });
    expect(queries[0]).toMatchObject({
      table: "specimen_shadow_v5",
      columns: "*",
      filters: [["eq", "id", ID]],
      single: true,
    });
  });
});
