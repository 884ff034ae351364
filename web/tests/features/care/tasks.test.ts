import { describe, expect, it } from "vitest";
import {
  buildCareLedger,
  buildCareSnoozes,
  CARE_WORDS,
  deriveCareTasks,
  EMPTY_LEDGER,
  NO_OPT_INS,
  NO_SNOOZES,
  type CareLedger,
  type CareOptIns,
  type CarePlanKeys,
  type CareSnoozes,
  type CareTask,
} from "@features/care";
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { ms, plusDays, specimen, timeZoneForFile } from "./fixtures";

timeZoneForFile("Europe/Berlin");

// 10:00 on 10 June 2026 in Berlin; local midnight was 22:00 UTC the day before.
const NOW = "2026-06-10T10:00:00+02:00";
const TODAY_MIDNIGHT = "2026-06-09T22:00:00.000Z";
const MAINTAIN: CareIntent = { intent: "maintain", hemisphere: "northern" };
const BOTH_EXTRAS: CareOptIns = { rotate: true, mist: true };

interface Run {
  ledger?: CareLedger;
  snoozes?: CareSnoozes;
  planKeys?: CarePlanKeys;
  optIns?: CareOptIns;
  intent?: CareIntent;
  windowDays?: number;
  now?: string;
}

function tasksOf(specimens: Specimen[], run: Run = {}): CareTask[] {
  return deriveCareTasks(
    specimens,
    run.ledger ?? EMPTY_LEDGER,
    run.intent ?? MAINTAIN,
    CARE_WORDS,
    run.windowDays,
    run.snoozes ?? NO_SNOOZES,
    run.planKeys ?? null,
    run.optIns ?? NO_OPT_INS,
    ms(run.now ?? NOW),
  );
}

const ledgerOf = (...rows: [string, string, string][]) =>
  buildCareLedger(
    rows.map(([specimen_id, action_type, created_at]) => ({
      specimen_id,
      action_type,
      created_at,
    })),
  );

const thirsty = (nextWatering = plusDays(NOW, 5)) =>
  specimen({ shadow: { status: "thirsty", next_care_events: { watering: nextWatering } } });

const indoorByWindow = (shadow: Record<string, unknown> = {}) =>
  specimen({
    dna: { placement_type: "indoor" },
    shadow: { last_light_budget: { facing: "SW" }, ...shadow },
  });

const pick = (tasks: CareTask[], action: string) => tasks.find((task) => task.action === action);

describe("watering", () => {
  it("lists a thirsty plant for today even when its date lies days ahead", () => {
    const task = pick(tasksOf([thirsty()]), "watering");
    expect(task).toMatchObject({
      dueIso: TODAY_MIDNIGHT,
      bucket: "today",
      urgent: false,
      label: "Hydrate Fern",
      meta: "Due today",
    });
  });

  it("drops today's watering once one is logged today; the model's next date stays upcoming", () => {
    const ledger = ledgerOf(["p1", "water", "2026-06-10T07:30:00+02:00"]);
    expect(pick(tasksOf([thirsty()], { ledger, windowDays: 1 }), "watering")).toBeUndefined();
    expect(pick(tasksOf([thirsty()], { ledger }), "watering")).toMatchObject({
      bucket: "thisWeek",
      meta: "Due in 5d",
    });
  });

  it("a watering logged yesterday does not hide today's task", () => {
    const ledger = ledgerOf(["p1", "water", "2026-06-09T23:30:00+02:00"]);
    expect(pick(tasksOf([thirsty()], { ledger }), "watering")?.bucket).toBe("today");
  });

  it("a snooze until tomorrow hides a thirsty plant's task today; the later model date stays", () => {
    const snoozes = buildCareSnoozes(
      [{ specimen_id: "p1", action: "water", snoozed_until: plusDays(NOW, 1) }],
      ms(NOW),
    );
    const task = pick(tasksOf([thirsty()], { snoozes }), "watering");
    expect(task).toMatchObject({ bucket: "thisWeek", dueIso: plusDays(NOW, 5) });
  });

  it("a snooze later than the model's date moves the task to the snooze", () => {
    const until = plusDays(NOW, 3);
    const snoozes = buildCareSnoozes(
      [{ specimen_id: "p1", action: "water", snoozed_until: until }],
      ms(NOW),
    );
    const overdue = specimen({ shadow: { next_care_events: { watering: plusDays(NOW, -2) } } });
    expect(pick(tasksOf([overdue], { snoozes }), "watering")).toMatchObject({
      dueIso: until,
      meta: "Due in 3d",
      urgent: false,
    });
  });

  it("an expired snooze no longer holds an overdue watering back", () => {
    const until = "2026-06-10T09:00:00+02:00";
    const snoozes = new Map([["p1", { water: until }]]);
    const overdue = specimen({ shadow: { next_care_events: { watering: plusDays(NOW, -2) } } });
    expect(pick(tasksOf([overdue], { snoozes }), "watering")).toMatchObject({
      bucket: "overdue",
      urgent: true,
      meta: "Overdue 2d · urgent",
    });
  });

  it("critically dry soil makes watering due like a thirsty status", () => {
    const dry = specimen({ shadow: { moisture_status: "Critically Dry" } });
    expect(pick(tasksOf([dry]), "watering")).toMatchObject({
      bucket: "today",
      dueIso: TODAY_MIDNIGHT,
    });
  });

  it("an unreadable date gives no task and no flag", () => {
    const broken = specimen({ shadow: { next_care_events: { watering: "soon" } } });
    expect(pick(tasksOf([broken]), "watering")).toBeUndefined();
  });
});

describe("feeding", () => {
  it("a logged feeding plus the interval outranks the model's later date", () => {
    const fed = specimen({
      dna: { baseline: { fertilizing_interval_days: 14 } },
      shadow: { next_care_events: { fertilizing: plusDays(NOW, 10) } },
    });
    const ledger = ledgerOf(["p1", "fertilize", plusDays(NOW, -20)]);
    expect(pick(tasksOf([fed], { ledger }), "fertilizing")).toMatchObject({
      dueIso: plusDays(NOW, -6),
      bucket: "overdue",
      urgent: true,
      meta: "Overdue 6d · urgent",
      label: "Nourish Fern",
    });
  });

  it("a pause later than every other date wins", () => {
    const paused = specimen({
      shadow: {
        next_care_events: {
          fertilizing: plusDays(NOW, -3),
          fertilize_paused_until: plusDays(NOW, 4),
        },
      },
    });
    expect(pick(tasksOf([paused]), "fertilizing")?.dueIso).toBe(plusDays(NOW, 4));
  });

  it("feeding beyond the window is not listed", () => {
    const later = specimen({ shadow: { next_care_events: { fertilizing: plusDays(NOW, 9) } } });
    expect(pick(tasksOf([later]), "fertilizing")).toBeUndefined();
    expect(pick(tasksOf([later], { windowDays: 14 }), "fertilizing")?.meta).toBe("Due in 9d");
  });
});

describe("photos", () => {
  it("an overdue photo check is never urgent", () => {
    const late = specimen({ shadow: { next_care_events: { photo: plusDays(NOW, -4) } } });
    expect(pick(tasksOf([late]), "photo")).toMatchObject({
      bucket: "overdue",
      urgent: false,
      meta: "Due 4d ago",
      label: "Photo check: Fern",
    });
  });
});

describe("the day plan", () => {
  const overdue = specimen({ shadow: { next_care_events: { watering: plusDays(NOW, -1) } } });
  const soon = specimen({
    id: "p2",
    shadow: { next_care_events: { watering: plusDays(NOW, 3) } },
  });

  it("holds back today's and overdue care it does not name; later care passes", () => {
    const tasks = tasksOf([overdue, soon], { planKeys: new Set(["p9:water"]) });
    expect(tasks.map((task) => task.key)).toEqual(["p2-watering"]);
  });

  it("lets named care through, by the plan's action names", () => {
    const fed = specimen({
      shadow: { next_care_events: { watering: plusDays(NOW, -1), fertilizing: plusDays(NOW, -1) } },
    });
    const tasks = tasksOf([fed], { planKeys: new Set(["p1:fertilizer"]) });
    expect(tasks.map((task) => task.action)).toEqual(["fertilizing"]);
  });

  it("gates nothing while the plan is not loaded", () => {
    expect(tasksOf([overdue], { planKeys: null })).toHaveLength(1);
  });

  it("never gates the extras", () => {
    const tasks = tasksOf([indoorByWindow()], { planKeys: new Set(), optIns: BOTH_EXTRAS });
    expect(tasks.map((task) => task.action)).toEqual(["rotate"]);
  });
});

describe("extras", () => {
  it("an indoor plant by a window, never rotated, is due a turn today", () => {
    const task = pick(tasksOf([indoorByWindow()], { optIns: BOTH_EXTRAS }), "rotate");
    expect(task).toMatchObject({ dueIso: TODAY_MIDNIGHT, bucket: "today", label: "Rotate Fern" });
  });

  it("a turn five days ago is due again in two days and lists nothing until then", () => {
    const ledger = ledgerOf(["p1", "rotate", plusDays(NOW, -5)]);
    const plant = indoorByWindow();
    expect(pick(tasksOf([plant], { ledger, optIns: BOTH_EXTRAS }), "rotate")).toBeUndefined();
    const twoDaysOn = plusDays(NOW, 2);
    expect(
      pick(tasksOf([plant], { ledger, optIns: BOTH_EXTRAS, now: twoDaysOn }), "rotate"),
    ).toMatchObject({ bucket: "today", urgent: false });
  });

  it("without the opt-in there is no extra task", () => {
    expect(tasksOf([indoorByWindow()])).toEqual([]);
  });

  it("mists a humidity lover in air below its target, not in air above it", () => {
    const lover = (humidity?: number) =>
      specimen({
        dna: {
          placement_type: "indoor",
          horticulture_intelligence: { humidity_preference: "High" },
        },
        shadow:
          humidity === undefined ? {} : { last_simulation_weather: { source: "sensor", humidity } },
      });
    expect(pick(tasksOf([lover()], { optIns: BOTH_EXTRAS }), "mist")?.label).toBe("Mist Fern");
    expect(pick(tasksOf([lover(65)], { optIns: BOTH_EXTRAS }), "mist")).toBeUndefined();
  });
});

describe("order", () => {
  it("urgent first, then watering and feeding, extras, photos; by date; undated last", () => {
    const plants = [
      specimen({
        id: "a",
        name: "A",
        dna: { placement_type: "indoor" },
        shadow: {
          last_light_budget: { facing: "N" },
          next_care_events: { photo: plusDays(NOW, -9), fertilizing: plusDays(NOW, 2) },
        },
      }),
      specimen({
        id: "b",
        name: "B",
        shadow: {
          next_care_events: { watering: plusDays(NOW, 1), fertilizing: plusDays(NOW, -2) },
        },
      }),
      specimen({
        id: "c",
        name: "C",
        shadow: { next_care_events: { watering: plusDays(NOW, -1) } },
      }),
      specimen({ id: "d", name: "D", shadow: { status: "thirsty" } }),
      specimen({ id: "e", name: "E", shadow: { next_care_events: { photo: plusDays(NOW, 1) } } }),
    ];
    const keys = tasksOf(plants, { optIns: BOTH_EXTRAS }).map((task) => task.key);
    expect(keys).toEqual([
      "b-fertilizing",
      "c-watering",
      "d-watering",
      "b-watering",
      "a-fertilizing",
      "a-rotate",
      "a-photo",
      "e-photo",
    ]);
  });

  it("equal tasks keep the order of the collection", () => {
    const plants = ["x", "y", "z"].map((id) => specimen({ id, shadow: { status: "thirsty" } }));
    expect(tasksOf(plants).map((task) => task.plantId)).toEqual(["x", "y", "z"]);
  });

  it("names an unnamed plant by its species, else by the fallback word", () => {
    const bySpecies = projectWithoutName("Ficus lyrata");
    const nameless = projectWithoutName(null);
    const labels = tasksOf([bySpecies, nameless]).map((task) => task.label);
    expect(labels).toEqual(["Hydrate Ficus lyrata", "Hydrate Specimen"]);
  });
});

describe("deriving again", () => {
  it("hands back the same row while nothing in it changed, and a new one when it did", () => {
    const plants = [
      specimen({
        id: "p",
        name: "P",
        shadow: { next_care_events: { watering: plusDays(NOW, 2) } },
      }),
      specimen({
        id: "q",
        name: "Q",
        shadow: { next_care_events: { watering: plusDays(NOW, 3) } },
      }),
    ];
    const first = tasksOf(plants);
    const again = tasksOf(plants);
    expect(again[0]).toBe(first[0]);
    expect(again[1]).toBe(first[1]);
    // A day later both rows say something else ("Due in 1d"); nothing earlier handed out changes.
    const later = tasksOf(plants, { now: plusDays(NOW, 1) });
    expect(later.map((task) => task.meta)).toEqual(["Due in 1d", "Due in 2d"]);
    expect(later[0]).not.toBe(first[0]);
    expect(first.map((task) => task.meta)).toEqual(["Due in 2d", "Due in 3d"]);
    // A snooze moves only its plant's row.
    const snoozed = tasksOf(plants, {
      now: plusDays(NOW, 1),
      snoozes: buildCareSnoozes(
        [{ specimen_id: "p", action: "water", snoozed_until: plusDays(NOW, 5) }],
        ms(plusDays(NOW, 1)),
      ),
    });
    expect(snoozed.map((task) => task.key)).toEqual(["q-watering", "p-watering"]);
    expect(snoozed[0]).toBe(later[1]);
    expect(snoozed[1]).not.toBe(later[0]);
  });

  it("one collection derived in turn from other inputs answers as a collection seen first", () => {
    const plants = [
      thirsty(),
      specimen({
        id: "f",
        dna: { baseline: { fertilizing_interval_days: 14, photo_interval_days: 10 } },
        shadow: {
          next_care_events: { fertilizing: plusDays(NOW, 10), photo: plusDays(NOW, 2) },
          last_light_budget: { facing: "E" },
        },
      }),
      indoorByWindow({ next_care_events: { watering: plusDays(NOW, -1) } }),
    ];
    const runs: Run[] = [
      {},
      {
        ledger: ledgerOf(["f", "fertilize", plusDays(NOW, -20)], ["f", "photo", plusDays(NOW, -9)]),
      },
      {
        snoozes: buildCareSnoozes(
          [{ specimen_id: "p1", action: "water", snoozed_until: plusDays(NOW, 2) }],
          ms(NOW),
        ),
      },
      { planKeys: new Set(["f:fertilizer"]) },
      { planKeys: new Set(["p1:water", "f:photo"]) },
      { intent: { intent: "promote", hemisphere: "southern" }, optIns: BOTH_EXTRAS },
      { ledger: ledgerOf(["p1", "rotate", plusDays(NOW, -3)]), optIns: BOTH_EXTRAS },
      { now: plusDays(NOW, 2) },
    ];
    for (const run of [...runs, ...runs.slice().reverse()])
      expect(tasksOf(plants, run)).toEqual(tasksOf([...plants], run));
  });
});

function projectWithoutName(species: string | null): Specimen {
  return {
    ...specimen({ name: null, id: species ?? "none", shadow: { status: "thirsty" } }),
    species,
  };
}
