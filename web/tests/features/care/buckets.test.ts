import { describe, expect, it } from "vitest";
import {
  bucketCareTasks,
  buildCareSnoozes,
  careDueTodayCount,
  careTaskCaptureRoute,
  EMPTY_LEDGER,
  filterCareTasks,
  trayCareDueCount,
  type CareAction,
  type CareBucket,
  type CareTask,
} from "@features/care";
import { ms, plusDays, specimen, timeZoneForFile } from "./fixtures";

timeZoneForFile("America/Sao_Paulo");

const NOW = "2026-06-10T09:00:00-03:00";

const task = (action: CareAction, bucket: CareBucket, plantId = "p1"): CareTask => ({
  key: `${plantId}-${action}`,
  plantId,
  plantName: "Fern",
  imageUrl: null,
  action,
  label: "",
  meta: "",
  urgent: false,
  bucket,
  dueIso: null,
});

describe("bucketCareTasks", () => {
  const tasks = [
    task("photo", "overdue"),
    task("mist", "overdue"),
    task("rotate", "overdue"),
    task("watering", "overdue"),
    task("photo", "today"),
    task("fertilizing", "thisWeek"),
  ];

  it("sends overdue photos to the photo checks and overdue extras to today", () => {
    const buckets = bucketCareTasks(tasks, "week");
    const keys = (list: CareTask[]) => list.map((entry) => entry.key);
    expect(keys(buckets.photoChecks)).toEqual(["p1-photo"]);
    expect(buckets.overdue.map((entry) => entry.action)).toEqual(["watering"]);
    expect(buckets.today.map((entry) => entry.action)).toEqual(["mist", "rotate", "photo"]);
    expect(buckets.thisWeek.map((entry) => entry.action)).toEqual(["fertilizing"]);
  });

  it.each([
    ["due", 0],
    ["week", 1],
    ["full", 1],
  ] as const)("the %s horizon keeps %i this-week tasks", (horizon, count) => {
    expect(bucketCareTasks(tasks, horizon).thisWeek).toHaveLength(count);
  });
});

describe("filterCareTasks and careTaskCaptureRoute", () => {
  it("keeps all or one action", () => {
    const tasks = [task("watering", "today"), task("mist", "today")];
    expect(filterCareTasks(tasks, "all")).toHaveLength(2);
    expect(filterCareTasks(tasks, "mist").map((entry) => entry.action)).toEqual(["mist"]);
  });

  it("only photo checks lead to a capture", () => {
    expect(careTaskCaptureRoute(task("photo", "today", "a/b"))).toBe("/specimen/a%2Fb");
    expect(careTaskCaptureRoute(task("watering", "today"))).toBeNull();
  });
});

describe("the care-due-today count", () => {
  const plants = [
    specimen({ id: "late", shadow: { next_care_events: { watering: plusDays(NOW, -2) } } }),
    specimen({ id: "thirsty", shadow: { status: "thirsty" } }),
    specimen({ id: "tomorrow", shadow: { next_care_events: { watering: plusDays(NOW, 1) } } }),
    specimen({
      id: "window",
      dna: { placement_type: "indoor" },
      shadow: { last_light_budget: { facing: "N" } },
    }),
    specimen({ id: "photo", shadow: { next_care_events: { photo: plusDays(NOW, -3) } } }),
  ];
  const snoozes = buildCareSnoozes(
    [{ specimen_id: "thirsty", action: "water", snoozed_until: plusDays(NOW, 2) }],
    ms(NOW),
  );
  const base = {
    specimens: plants,
    ledger: EMPTY_LEDGER,
    careIntent: { intent: "maintain", hemisphere: "southern" },
    planKeys: null,
    optIns: { rotate: true, mist: false },
    nowMs: ms(NOW),
  } as const;

  it("counts overdue and today's care, extras and photos included, not tomorrow's", () => {
    expect(careDueTodayCount(base)).toBe(4);
  });

  it("the badge honours snoozes; the tray leaves them to the day plan", () => {
    expect(careDueTodayCount({ ...base, snoozes })).toBe(3);
    expect(careDueTodayCount(base)).toBe(4);
  });

  it("the day plan holds back what it does not name", () => {
    expect(careDueTodayCount({ ...base, planKeys: new Set(["late:water"]) })).toBe(2);
  });

  it("changes when the local day rolls over", () => {
    const beforeMidnight = careDueTodayCount({ ...base, nowMs: ms("2026-06-10T23:59:00-03:00") });
    const afterMidnight = careDueTodayCount({ ...base, nowMs: ms("2026-06-11T00:01:00-03:00") });
    expect(afterMidnight).toBe(beforeMidnight + 1);
  });
});

describe("trayCareDueCount", () => {
  const loaded = { sanctuaryLoading: false, hasSanctuary: true, ledgerLoading: false };
  it.each([
    ["loaded", loaded, 0],
    ["the sanctuary loading", { ...loaded, sanctuaryLoading: true }, null],
    ["no sanctuary", { ...loaded, hasSanctuary: false }, null],
    ["the ledger loading", { ...loaded, ledgerLoading: true }, null],
  ])("%s", (_, state, figure) => {
    expect(trayCareDueCount(state, 0)).toBe(figure);
  });
});
