import { describe, expect, it } from "vitest";
import {
  buildCareLedger,
  EMPTY_LEDGER,
  type CareAction,
  type CareBucket,
  type CareTask,
} from "@features/care";
import { careLists, dormantRows, repotDue, repotKey } from "@features/care/screens/care-view";
import { roomKeyOf } from "@features/care/screens/rooms";
import { ms, plusDays, specimen, timeZoneForFile } from "../fixtures";

timeZoneForFile("Australia/Sydney");

// Winter in the south.
const NOW = "2026-07-15T10:00:00+10:00";

const task = (plantId: string, action: CareAction, bucket: CareBucket, days: number): CareTask => ({
  key: `${plantId}-${action}`,
  plantId,
  plantName: plantId,
  imageUrl: null,
  action,
  label: "",
  meta: "",
  urgent: false,
  bucket,
  dueIso: plusDays(NOW, days),
});

const TASKS = [
  task("a", "watering", "overdue", -2),
  task("b", "fertilizing", "today", 0),
  task("c", "photo", "overdue", -4),
  task("d", "mist", "overdue", -1),
  task("e", "watering", "thisWeek", 3),
];
const roomOf = (plantId: string) => roomKeyOf(plantId === "b" ? "Hall" : "Kitchen");

describe("careLists", () => {
  const lists = (hidden: string[], type: "all" | CareAction, horizon: "due" | "week") =>
    careLists({ tasks: TASKS, hidden: new Set(hidden), type, horizon, roomOf, nowMs: ms(NOW) });

  it("groups every kept task once: overdue photos as checks, late extras as today's", () => {
    const view = lists([], "all", "week");
    expect(view.dueRooms.flatMap((room) => room.rows.map((row) => row.task.key))).toEqual([
      "a-watering",
      "d-mist",
      "b-fertilizing",
    ]);
    expect(view.photoRuns.flatMap((run) => run.tasks.map((t) => t.key))).toEqual(["c-photo"]);
    expect(view.upcomingRuns.flatMap((run) => run.tasks.map((t) => t.key))).toEqual(["e-watering"]);
  });

  it.each([
    ["hidden rows leave every list and count", ["a-watering"], "all", "week", 4, 4, 0],
    ["the filter narrows the lists, not the counts", [], "watering", "week", 5, 2, 1],
    ["a beginner's horizon has no coming week", [], "all", "due", 5, 5, 1],
  ] as const)("%s", (_case, hidden, type, horizon, all, visible, overdue) => {
    const view = lists([...hidden], type, horizon);
    expect(view.allTasks).toHaveLength(all);
    expect(view.visibleTasks).toHaveLength(visible);
    expect(view.allBuckets.overdue).toHaveLength(overdue);
    if (horizon === "due") expect(view.upcomingRuns).toEqual([]);
  });
});

describe("repotDue", () => {
  const pot = specimen({ id: "p1", shadow: { repotting_needed: true } });
  const fine = specimen({ id: "p2", shadow: { repotting_needed: false } });

  it.each([
    ["asked for and never repotted", EMPTY_LEDGER, [], ["p1"]],
    [
      "repotted last month",
      buildCareLedger([
        { specimen_id: "p1", action_type: "repot", created_at: plusDays(NOW, -30) },
      ]),
      [],
      [],
    ],
    ["logged on this visit", EMPTY_LEDGER, [repotKey("p1")], []],
  ] as const)("%s", (_case, ledger, hidden, ids) => {
    expect(repotDue([pot, fine], ledger, new Set(hidden), ms(NOW)).map((s) => s.id)).toEqual(ids);
  });
});

describe("dormantRows", () => {
  const resting = specimen({ id: "p1", dna: { dormancy: { dormant_seasons: ["winter"] } } });
  const awake = specimen({ id: "p2", dna: { dormancy: { dormant_seasons: ["summer"] } } });

  it.each([
    ["seasonal care on, southern winter", "southern", true, ["p1"]],
    ["seasonal care off", "southern", false, []],
    ["the northern summer", "northern", true, ["p2"]],
  ] as const)("%s", (_case, hemisphere, enabled, ids) => {
    const rows = dormantRows([resting, awake], hemisphere, enabled, ms(NOW));
    expect(rows.map((row) => row.specimen.id)).toEqual(ids);
  });

  it("says when a resting plant resumes", () => {
    const [row] = dormantRows([resting], "southern", true, ms(NOW));
    expect(row?.dormancy.resume?.season).toBe("spring");
  });
});
