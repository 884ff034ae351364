// The task list: one row per care a specimen needs today or within the window, with its bucket,
// its texts and its place in the order.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { fillPlaceholder } from "@core/i18n/fill-template";
import { EXTRA_CARE_ACTIONS, type CareAction } from "./actions";
import {
  calendarDaysFrom,
  careDayOf,
  instantOf,
  isOnDay,
  isoOf,
  midnightAfter,
  type CareDay,
} from "./dates";
import { ledgerTimesFor, preparedCollection, SCHEDULED, type PreparedSpecimen } from "./collection";
import { dueTimesFrom } from "./due-dates";
import { dueFlagsOf, lastLoggedFrom } from "./due-flags";
import type { EntryTimes } from "./prepared";
import { careExtrasOf, type CareOptIns } from "./extras";
import { scheduleFor, scheduleKeyOf, type IntentSchedule } from "./intent";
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

type VisitTask = (
  prepared: PreparedSpecimen,
  action: CareAction,
  dueMs: number,
  urgent: boolean,
) => void;

/**
 * Every task the rules list, in collection order: the one place that decides what is listed, so
 * the task list and the counts that need no texts cannot disagree.
 */
export function visitCareTasks(inputs: CareTaskInputs, day: CareDay, visit: VisitTask): void {
  const { careIntent, snoozes, planKeys, optIns } = inputs;
  const horizonMs = midnightAfter(day, inputs.windowDays);
  const collection = preparedCollection(inputs.specimens);
  const ledgerTimes = ledgerTimesFor(inputs.ledger, collection);
  const scheduleKey = scheduleKeyOf(careIntent, day.nowMs);
  const bothExtras = optIns.rotate && optIns.mist;
  for (let index = 0; index < collection.length; index += 1) {
    const prepared = collection[index] as PreparedSpecimen;
    const logged = ledgerTimes[index] as EntryTimes;
    const snoozeEntry = snoozes.size === 0 ? undefined : snoozes.get(prepared.id);
    if (prepared.scheduleKey !== scheduleKey) {
      prepared.schedule = scheduleFor(prepared.specimen, careIntent, day.nowMs, scheduleKey);
      prepared.scheduleKey = scheduleKey;
    }
    const due = dueTimesFrom(
      prepared,
      logged,
      prepared.schedule as IntentSchedule,
      snoozeEntry,
      bothExtras ? prepared.extras : careExtrasOf(prepared.specimen, optIns),
      day,
    );
    const last = lastLoggedFrom(prepared, logged);
    const flags = dueFlagsOf(prepared, due, last, instantOf(snoozeEntry?.water), day);

    for (const action of SCHEDULED) {
      let dueMs = due[action];
      // A thirsty plant is due now even when its date lies ahead.
      if (action === "watering" && flags.watering && !(dueMs <= day.todayMs)) dueMs = day.todayMs;
      const bucket = bucketOfMs(dueMs, day);
      if (isStaleAfterLog(isOnDay(last[action], day), bucket)) continue;
      if (!flags[action] && !(dueMs <= horizonMs)) continue;
      const gated =
        planKeys !== null && bucket !== "thisWeek" && !planKeys.has(prepared.planKeys[action]);
      if (gated) continue;
      visit(prepared, action, dueMs, action !== "photo" && dueMs < day.todayMs);
    }
    for (const action of EXTRA_CARE_ACTIONS)
      if (flags[action]) visit(prepared, action, due[action], false);
  }
}

// A task's key, name and label depend on the specimen and the words alone.
export interface TaskNames {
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
function taskNamesOf(prepared: PreparedSpecimen, labels: CareWords): TaskNames {
  let names = prepared.names;
  if (names?.labels !== labels) {
    const { specimen } = prepared;
    names = {
      labels,
      plantName: specimen.name ?? specimen.species ?? labels.task.fallbackName,
      keys: {},
    };
    prepared.names = names;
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
  visitCareTasks(inputs, day, (prepared, action, dueMs, urgent) => {
    const names = taskNamesOf(prepared, labels);
    const { specimen } = prepared;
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
