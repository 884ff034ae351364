import { describe, expect, it } from "vitest";
import { buildCareLogInserts, type CareLogVariables } from "@features/care/data/care-log-inserts";
import { insertCareLogs, ledgerWithLogs, optimisticCareEvents } from "@features/care/data/log-care";
import { deleteCareLogs, removalShortfall } from "@features/care/data/remove-care-logs";
import { fakeTables } from "../../plants/fake-tables";

const PLANT = "p1";
const BACK = "2026-05-01T09:30:00.000Z";

describe("buildCareLogInserts", () => {
  it.each<[string, CareLogVariables, unknown[]]>([
    [
      "a watering by its engine name, composed by a button",
      {
        plantId: PLANT,
        actionType: "watering",
        notes: "420ml",
        details: { amount_ml: 420 },
        generated: true,
      },
      [
        {
          specimen_id: PLANT,
          action_type: "water",
          notes: "420ml",
          details: { amount_ml: 420, generated: true },
        },
      ],
    ],
    [
      "a bare rotation: no details key, no time",
      { plantId: PLANT, actionType: "rotate" },
      [{ specimen_id: PLANT, action_type: "rotate", notes: null }],
    ],
    [
      "a liquid feed backdated: the watering follows with the same time",
      {
        plantId: PLANT,
        actionType: "fertilizing",
        details: { fertilizer: { method: "liquid" } },
        alsoWater: true,
        loggedAt: BACK,
      },
      [
        {
          specimen_id: PLANT,
          action_type: "fertilize",
          notes: null,
          details: { fertilizer: { method: "liquid" } },
          created_at: BACK,
        },
        {
          specimen_id: PLANT,
          action_type: "water",
          notes: null,
          details: { with_feed: true },
          created_at: BACK,
        },
      ],
    ],
    [
      "a watering asked to also water writes one row",
      { plantId: PLANT, actionType: "water", alsoWater: true },
      [{ specimen_id: PLANT, action_type: "water", notes: null }],
    ],
    [
      "an older free action is stored as it is",
      { plantId: PLANT, actionType: "prune", notes: "shaped" },
      [{ specimen_id: PLANT, action_type: "prune", notes: "shaped" }],
    ],
  ])("%s", (_, variables, rows) => {
    expect(buildCareLogInserts(variables)).toEqual(rows);
  });
});

describe("the optimistic entries", () => {
  const NOW = Date.parse("2026-06-01T12:00:00.000Z");
  const feed = buildCareLogInserts({
    plantId: PLANT,
    actionType: "fertilizing",
    details: { fertilizer: { method: "liquid" } },
    alsoWater: true,
  });

  it("puts the log first and its watering below it, with ids no stored row can have", () => {
    const events = optimisticCareEvents(feed, NOW);
    expect(events.map((event) => [event.id, event.actionType, event.details])).toEqual([
      [`optimistic-${NOW}`, "fertilize", { fertilizer: { method: "liquid" } }],
      [`optimistic-${NOW}-water`, "water", { with_feed: true }],
    ]);
    expect(events[0]!.createdAt).toBe("2026-06-01T12:00:00.000Z");
  });

  it.each([
    ["no earlier care", undefined, "2026-06-01T12:00:00.000Z"],
    ["older care", "2026-05-20T08:00:00.000Z", "2026-06-01T12:00:00.000Z"],
    // A backfill never pushes later care out of the ledger.
    ["later care", "2026-06-01T13:00:00.000Z", "2026-06-01T13:00:00.000Z"],
  ])("marks the ledger's watering over %s", (_, known, expected) => {
    const ledger = new Map(known ? [[PLANT, { water: known }]] : []);
    const next = ledgerWithLogs(ledger, feed, NOW);
    expect(next.get(PLANT)?.water).toBe(expected);
    expect(next.get(PLANT)?.fertilize).toBe("2026-06-01T12:00:00.000Z");
    expect(ledger.get(PLANT)?.water).toBe(known);
  });
});

describe("insertCareLogs", () => {
  const rows = buildCareLogInserts({ plantId: PLANT, actionType: "fertilizing", alsoWater: true });

  it("sends both rows in one request and tells the entry from its companion by type", async () => {
    const { client, queries } = fakeTables({
      answer: () => ({
        data: [
          { id: "w1", specimen_id: PLANT, action_type: "water", created_at: BACK },
          { id: "f1", specimen_id: PLANT, action_type: "fertilize", created_at: BACK },
        ],
      }),
    });
    const logged = await insertCareLogs(client, rows);
    expect(queries).toHaveLength(1);
    expect(queries[0]!.values).toEqual(rows);
    expect(logged.log.id).toBe("f1");
    expect(logged.companionLogIds).toEqual(["w1"]);
  });

  it("leaves no companion behind when the entry did not come back", async () => {
    const { client, queries } = fakeTables({
      answer: (query) =>
        query.operation === "insert"
          ? { data: [{ id: "w1", specimen_id: PLANT, action_type: "water", created_at: BACK }] }
          : { data: [{ id: "w1" }] },
    });
    await expect(insertCareLogs(client, rows)).rejects.toThrow("care log insert returned no row");
    expect(queries.map((query) => [query.operation, query.filters[0]])).toEqual([
      ["insert", ["select", "*"]],
      ["delete", ["in", "id", ["w1"]]],
    ]);
  });

  it("fails with the backend's error and writes nothing more", async () => {
    const failure = { message: "connection refused" };
    const { client, queries } = fakeTables({ answer: () => ({ error: failure }) });
    await expect(insertCareLogs(client, rows)).rejects.toBe(failure);
    expect(queries).toHaveLength(1);
  });
});

describe("removing care logs", () => {
  it.each([
    [0, 2, "care log L was not removed (no row matched under RLS)"],
    [1, 2, "care log L: removed 1 of 2 rows"],
    [2, 2, null],
    [1, 1, null],
  ])("%i of %i rows removed", (removed, asked, shortfall) => {
    expect(removalShortfall("L", removed, asked)).toBe(shortfall);
  });

  it.each([
    [[{ id: "L" }, { id: "W" }], null],
    [[{ id: "L" }], "care log L: removed 1 of 2 rows"],
    [[], "care log L was not removed (no row matched under RLS)"],
  ])("checks the ids read back: %j", async (answered, failure) => {
    const { client, queries } = fakeTables({ answer: () => ({ data: answered }) });
    const removal = deleteCareLogs(client, "L", ["W"]);
    if (failure) await expect(removal).rejects.toThrow(failure);
    else await expect(removal).resolves.toBeUndefined();
    expect(queries[0]!.filters).toEqual([
      ["in", "id", ["L", "W"]],
      ["select", "id"],
    ]);
  });
});
