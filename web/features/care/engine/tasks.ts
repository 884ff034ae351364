// The task list: one row per care a specimen needs today or within the window, with its bucket,
// its texts and its place in the order.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { fillPlaceholder } from "@core/i18n/fill-template";
import { EXTRA_CARE_ACTIONS, SNOOZE_ACTION, type CareAction } from "./actions";
import {
  calendarDaysFrom,
  careDayOf,
  instantOf,
  isOnDay,
  isoOf,
  midnightAfter,
  type CareDay,
} from "./dates";
import { carePlanKey } from "./day-plan";
import { dueTimesFrom } from "./due-dates";
import { dueFlagsOf, lastLoggedFrom } from "./due-flags";
import { entryTimesOf, specimenTimesOf } from "./prepared";
import { careExtrasOf, type CareOptIns } from "./extras";
import { scheduleFor } from "./intent";
import type { CareLedger } from "./ledger";
import type { CareSnoozes } from "./snoozes";
import type { CareWords } from "./words";

export type CareBucket = "overdue" | "today" | "thisWeek";

export interface CareTask {
  /** The specimen id, a hyphen and the action. */
  key: string;
  plantId: string;
  plantName: string;
  imageUrl: string | null;
  action: CareAction;
  label: string;
  /** The due text. */
  meta: string;
  urgent: boolean;
  bucket: CareBucket;
  dueIso: string | null;
}

export const DEFAULT_CARE_WINDOW_DAYS = 7;

/** Today's plan keys, or null while the plan is not loaded: then nothing is gated. */
export type CarePlanKeys = ReadonlySet<string> | null;

function bucketOfMs(ms: number, day: CareDay): CareBucket {
  if (Number.isNaN(ms)) return "thisWeek";
  if (ms < day.todayMs) return "overdue";
  return ms < day.tomorrowMs ? "today" : "thisWeek";
}

export const bucketFor = (dueIso: string | null, day: CareDay): CareBucket =>
  bucketOfMs(instantOf(dueIso), day);

/** Care logged today leaves no task for today or before; one for a later day stays. */
export function isStaleAfterLog(loggedToday: boolean, bucket: CareBucket): boolean {
  return loggedToday && bucket !== "thisWeek";
}

function dueTextOfDays(days: number, action: CareAction, words: CareWords["due"]): string {
  if (days < 0) {
    const template =
      action === "watering" || action === "fertilizing" ? words.overdueUrgent : words.daysAgo;
    return fillPlaceholder(template, "days", -days);
  }
  if (days === 0) return action === "photo" ? words.photoToday : words.today;
  return fillPlaceholder(words.inDays, "days", days);
}

// A long list repeats a few due texts ("Due in 3d") many times; each is filled once per words.
type DueTexts = Record<CareAction, Map<number, string>>;
const dueTextsByWords = new WeakMap<CareWords["due"], DueTexts>();

function dueTextOfMs(
  ms: number,
  action: CareAction,
  day: CareDay,
  words: CareWords["due"],
): string {
  if (Number.isNaN(ms)) return words.pending;
  const days = calendarDaysFrom(day, ms);
  let texts = dueTextsByWords.get(words);
  if (!texts) {
    texts = {
      watering: new Map(),
      fertilizing: new Map(),
      photo: new Map(),
      rotate: new Map(),
      mist: new Map(),
    };
    dueTextsByWords.set(words, texts);
  }
  let text = texts[action].get(days);
  if (text === undefined) {
    text = dueTextOfDays(days, action, words);
    texts[action].set(days, text);
  }
  return text;
}

/** The due text of a task. */
export function dueMeta(
  dueIso: string | null,
  action: CareAction,
  day: CareDay,
  words: CareWords["due"],
): string {
  if (dueIso === null) return action === "photo" ? words.photoCheck : words.pending;
  return dueTextOfMs(instantOf(dueIso), action, day, words);
}

// Watering and feeding matter most, the extras next, photos last.
const ACTION_RANK: Readonly<Record<CareAction, number>> = {
  watering: 0,
  fertilizing: 0,
  rotate: 1,
  mist: 1,
  photo: 2,
};

const SCHEDULED = ["watering", "fertilizing", "photo"] as const;
type Scheduled = (typeof SCHEDULED)[number];

// The order as one number per task: the group (urgent first, then the action's rank) above the
// due instant, missing dates last within their group. Instants stay below 2^47 ms (the year 6429)
// and the groups below 6, so the sum is exact.
const GROUP_SPAN = 2 ** 47;
const NO_DATE = GROUP_SPAN - 1;

const orderOf = (urgent: boolean, action: CareAction, dueMs: number): number =>
  ((urgent ? 0 : 3) + ACTION_RANK[action]) * GROUP_SPAN +
  (Number.isNaN(dueMs) ? NO_DATE : Math.min(Math.max(dueMs, 0), NO_DATE));

/** What the task rules read, besides the texts. */
export interface CareTaskInputs {
  specimens: readonly Specimen[];
  ledger: CareLedger;
  careIntent: CareIntent;
  windowDays: number;
  snoozes: CareSnoozes;
  planKeys: CarePlanKeys;
  optIns: CareOptIns;
}

// A specimen's plan keys never change; reading today's plan for thousands of specimens should not
// build thousands of keys each time.
const planKeysBySpecimen = new WeakMap<Specimen, Readonly<Record<Scheduled, string>>>();

function planKeysOf(specimen: Specimen): Readonly<Record<Scheduled, string>> {
  let keys = planKeysBySpecimen.get(specimen);
  if (!keys) {
    keys = {
      watering: carePlanKey(specimen.id, SNOOZE_ACTION.watering),
      fertilizing: carePlanKey(specimen.id, SNOOZE_ACTION.fertilizing),
      photo: carePlanKey(specimen.id, SNOOZE_ACTION.photo),
    };
    planKeysBySpecimen.set(specimen, keys);
  }
  return keys;
}

type VisitTask = (specimen: Specimen, action: CareAction, dueMs: number, urgent: boolean) => void;

/**
 * Every task the rules list, in collection order: the one place that decides what is listed, so
 * the task list and the counts that need no texts cannot disagree.
 */
export function visitCareTasks(inputs: CareTaskInputs, day: CareDay, visit: VisitTask): void {
  const { ledger, careIntent, snoozes, planKeys, optIns } = inputs;
  const horizonMs = midnightAfter(day, inputs.windowDays);
  for (const specimen of inputs.specimens) {
    const times = specimenTimesOf(specimen);
    const logged = entryTimesOf(ledger.get(specimen.id));
    const snoozeEntry = snoozes.get(specimen.id);
    const due = dueTimesFrom(
      times,
      logged,
      scheduleFor(specimen, careIntent, day.nowMs),
      snoozeEntry,
      careExtrasOf(specimen, optIns),
      day,
    );
    const last = lastLoggedFrom(times, logged);
    const flags = dueFlagsOf(specimen, due, last, instantOf(snoozeEntry?.water), day);

    for (const action of SCHEDULED) {
      let dueMs = due[action];
      // A thirsty plant is due now even when its date lies ahead.
      if (action === "watering" && flags.watering && !(dueMs <= day.todayMs)) dueMs = day.todayMs;
      const bucket = bucketOfMs(dueMs, day);
      if (isStaleAfterLog(isOnDay(last[action], day), bucket)) continue;
      if (!flags[action] && !(dueMs <= horizonMs)) continue;
      const gated =
        planKeys !== null && bucket !== "thisWeek" && !planKeys.has(planKeysOf(specimen)[action]);
      if (gated) continue;
      visit(specimen, action, dueMs, action !== "photo" && dueMs < day.todayMs);
    }
    for (const action of EXTRA_CARE_ACTIONS)
      if (flags[action]) visit(specimen, action, due[action], false);
  }
}

// A task's key, name and label depend on the specimen and the words alone.
interface TaskNames {
  labels: CareWords;
  plantName: string;
  keys: Partial<Record<CareAction, TaskName>>;
}

interface TaskName {
  key: string;
  label: string;
  /**
   * The last task handed out for this care: handed out again while nothing in it changed, so a
   * list derived anew keeps its unchanged rows (and their rendering) as they were.
   */
  task: CareTask | null;
  /** That task's due instant (NaN for none). */
  taskDueMs: number;
}
const namesBySpecimen = new WeakMap<Specimen, TaskNames>();

function taskNamesOf(specimen: Specimen, labels: CareWords): TaskNames {
  let names = namesBySpecimen.get(specimen);
  if (names?.labels !== labels) {
    names = {
      labels,
      plantName: specimen.name ?? specimen.species ?? labels.task.fallbackName,
      keys: {},
    };
    namesBySpecimen.set(specimen, names);
  }
  return names;
}

function taskNameOf(names: TaskNames, specimen: Specimen, action: CareAction): TaskName {
  let found = names.keys[action];
  if (!found) {
    found = {
      key: `${specimen.id}-${action}`,
      label: fillPlaceholder(names.labels.task[action], "name", names.plantName),
      task: null,
      taskDueMs: Number.NaN,
    };
    names.keys[action] = found;
  }
  return found;
}

function taskFor(
  name: TaskName,
  names: TaskNames,
  specimen: Specimen,
  action: CareAction,
  dueMs: number,
  urgent: boolean,
  day: CareDay,
): CareTask {
  const meta = dueTextOfMs(dueMs, action, day, names.labels.due);
  const bucket = bucketOfMs(dueMs, day);
  const last = name.task;
  if (
    last !== null &&
    last.meta === meta &&
    last.urgent === urgent &&
    last.bucket === bucket &&
    last.imageUrl === specimen.image_url &&
    (name.taskDueMs === dueMs || (Number.isNaN(dueMs) && Number.isNaN(name.taskDueMs)))
  )
    return last;
  name.taskDueMs = dueMs;
  name.task = {
    key: name.key,
    plantId: specimen.id,
    plantName: names.plantName,
    imageUrl: specimen.image_url,
    action,
    label: name.label,
    meta,
    urgent,
    bucket,
    dueIso: isoOf(dueMs),
  };
  return name.task;
}

export function deriveCareTasks(
  specimens: readonly Specimen[],
  ledger: CareLedger,
  careIntent: CareIntent,
  labels: CareWords,
  windowDays: number = DEFAULT_CARE_WINDOW_DAYS,
  snoozes: CareSnoozes,
  planKeys: CarePlanKeys,
  optIns: CareOptIns,
  nowMs: number,
): CareTask[] {
  const day = careDayOf(nowMs);
  const tasks: CareTask[] = [];
  const order: number[] = [];
  const inputs = { specimens, ledger, careIntent, windowDays, snoozes, planKeys, optIns };
  visitCareTasks(inputs, day, (specimen, action, dueMs, urgent) => {
    const names = taskNamesOf(specimen, labels);
    tasks.push(
      taskFor(taskNameOf(names, specimen, action), names, specimen, action, dueMs, urgent, day),
    );
    order.push(orderOf(urgent, action, dueMs));
  });
  // Sorting positions by their number is stable and compares no objects.
  const positions = Array.from(tasks, (_, index) => index);
  positions.sort((a, b) => (order[a] as number) - (order[b] as number));
  return positions.map((index) => tasks[index] as CareTask);
}
