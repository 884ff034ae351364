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
  it("reads a small collection in three queries, the ids as one list each", async () => {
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
          ["order", "id", { ascending: false }],
          ["range", 0, 999],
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
          ["order", "id", { ascending: false }],
          ["range", 0, 999],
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

  it("reads past one answer's rows, so a plant watered long ago keeps its date", async () => {
    const rows = Array.from({ length: 150 }, (_, index) => ({ id: `s${index}`, user_id: "u1" }));
    // Twelve waterings of every plant but the last, newest first; the last plant's only watering
    // is the oldest of all, past the first thousand of its list of plants.
    const waterings = [
      ...Array.from({ length: 1788 }, (_, index) => ({
        specimen_id: `s${index % 149}`,
        created_at: `2026-06-${String(28 - Math.floor(index / 149)).padStart(2, "0")}T08:00:00Z`,
      })),
      { specimen_id: "s149", created_at: "2026-01-01T08:00:00Z" },
    ];
    const { client, queries } = fakeTables({
      answer: (query: RecordedQuery) => {
        const [, from, to] = (query.filters.find(([name]) => name === "range") ?? [
          "range",
          0,
          Infinity,
        ]) as [string, number, number];
        if (query.table === "specimens_v4") return { data: rows.slice(from, to + 1) };
        if (query.table === "specimen_shadow_v5") return { data: [] };
        const [, , ids] = query.filters.find(([name]) => name === "in") as [
          string,
          string,
          string[],
        ];
        const wanted = new Set(ids);
        return {
          data: waterings.filter((log) => wanted.has(log.specimen_id)).slice(from, to + 1),
        };
      },
    });
    const specimens = await selectSanctuary("u1", client);
    const asked = queries
      .filter((query) => query.table === "care_logs")
      .map((query) => [
        (query.filters.find(([name]) => name === "in")?.[2] as string[]).length,
        query.filters.find(([name]) => name === "range")?.slice(1),
      ]);
    // A hundred plants per list; the first list's 1,200 waterings take two answers.
    expect(asked).toEqual([
      [100, [0, 999]],
      [50, [0, 999]],
      [100, [1000, 1999]],
    ]);
    expect(specimens[0]?.last_watered).toBe("2026-06-28T08:00:00Z");
    expect(specimens[149]?.last_watered).toBe("2026-01-01T08:00:00Z");
  });

  it("reads a collection of more than a thousand plants whole", async () => {
    const rows = Array.from({ length: 1234 }, (_, index) => ({ id: `s${index}`, user_id: "u1" }));
    const { client, queries } = fakeTables({
      answer: (query: RecordedQuery) => {
        if (query.table !== "specimens_v4") return { data: [] };
        const [, from, to] = query.filters.find(([name]) => name === "range") as [
          string,
          number,
          number,
        ];
        return { data: rows.slice(from, to + 1) };
      },
    });
    const specimens = await selectSanctuary("u1", client);
    expect(specimens).toHaveLength(1234);
    const count = (table: string) => queries.filter((query) => query.table === table).length;
    expect([count("specimens_v4"), count("specimen_shadow_v5"), count("care_logs")]).toEqual([
      2, 13, 13,
    ]);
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
