import { describe, expect, it } from "vitest";
import { snoozesWith, unsnoozeCare, unsnoozePlan } from "@features/care/data/snooze-care";
import { fakeTables, type RecordedQuery } from "../../plants/fake-tables";

const NOW = Date.parse("2026-06-01T12:00:00.000Z");
const NOW_ISO = "2026-06-01T12:00:00.000Z";
const FIRST = "2026-06-02T12:00:00.000Z";

describe("unsnoozePlan", () => {
  it.each([
    ["no row", null, FIRST, { kind: "nothing" }],
    ["the only push", 1, null, { kind: "delete" }],
    ["a count already at 0", 0, null, { kind: "delete" }],
    [
      "the second of two pushes",
      2,
      FIRST,
      { kind: "update", skipCount: 1, snoozedUntil: FIRST, updatedAt: NOW_ISO },
    ],
    [
      "a push with none active before it",
      3,
      null,
      { kind: "update", skipCount: 2, snoozedUntil: NOW_ISO, updatedAt: NOW_ISO },
    ],
  ])("%s", (_, count, previous, plan) => {
    expect(unsnoozePlan(count, previous, NOW)).toEqual(plan);
  });
});

describe("unsnoozeCare", () => {
  const input = { specimenId: "p1", action: "water" as const, previousUntil: FIRST };
  const scripted = (count: unknown, matched: unknown[]) =>
    fakeTables({
      answer: (query: RecordedQuery) =>
        query.operation === "select"
          ? { data: count === undefined ? null : { skip_count: count } }
          : { data: matched },
    });

  it("snoozed twice and undone once: the row keeps one push, at the first push's time", async () => {
    const { client, queries } = scripted(2, [{ specimen_id: "p1" }]);
    await unsnoozeCare(client, input, NOW);
    const write = queries[1]!;
    expect(write.operation).toBe("update");
    expect(write.values).toEqual({ skip_count: 1, snoozed_until: FIRST, updated_at: NOW_ISO });
    expect(write.filters).toEqual([
      ["eq", "specimen_id", "p1"],
      ["eq", "action", "water"],
      ["select", "specimen_id"],
    ]);
  });

  it("undoing the only push deletes the row", async () => {
    const { client, queries } = scripted(1, [{ specimen_id: "p1" }]);
    await unsnoozeCare(client, input, NOW);
    expect(queries.map((query) => query.operation)).toEqual(["select", "delete"]);
  });

  it("with no row there is nothing to undo", async () => {
    const { client, queries } = scripted(undefined, []);
    await unsnoozeCare(client, input, NOW);
    expect(queries).toHaveLength(1);
  });

  it.each([1, 2])("a write that matched no row fails (count %i)", async (count) => {
    const { client } = scripted(count, []);
    await expect(unsnoozeCare(client, input, NOW)).rejects.toThrow(
      "snooze p1/water was not undone (no row matched under RLS)",
    );
  });
});

it("a snooze added to the cached snoozes keeps the specimen's others", () => {
  const before = new Map([["p1", { photo: FIRST }]]);
  const after = snoozesWith(before, "p1", "water", "2026-06-04T12:00:00.000Z");
  expect(after.get("p1")).toEqual({ photo: FIRST, water: "2026-06-04T12:00:00.000Z" });
  expect(before.get("p1")).toEqual({ photo: FIRST });
});
