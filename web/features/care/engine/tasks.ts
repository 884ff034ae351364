// The task list: one row per care a specimen needs today or within the window, with its bucket,
// its texts and its place in the order.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { fillPlaceholder } from "@core/i18n/fill-template";
import type { CareAction } from "./actions";
import {
  collectionColumnsOf,
  isNamedInPlan,
  ledgerColumnsOf,
  scheduleColumnsOf,
  snoozeColumnsOf,
  type CareCollectionColumns,
} from "./collection";
import {
  careDayOf,
  DAY_MS,
  instantOf,
  isOnDay,
  isoOf,
  laterMs,
  midnightAfter,
  type CareDay,
} from "./dates";
import { activeSnoozeMs, effectiveNextMs, extraNextMs } from "./due-dates";
import { dueTextOfMs } from "./due-texts";
import { isExtraCareDue, isFertilizingDue, isPhotoDue, isWateringDueAt } from "./due-flags";
import type { CareOptIns } from "./extras";
import type { CareLedger } from "./ledger";
import type { CareSnoozes } from "./snoozes";
import { sortByTaskOrder, taskOrderOf } from "./task-order";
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

export { dueMeta } from "./due-texts";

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

/** A listed task: the specimen's place in the collection, the care, its date and urgency. */
type VisitTask = (index: number, action: CareAction, dueMs: number, urgent: boolean) => void;

/** What every specimen's pass shares: the columns read for this derivation and its day. */
interface TaskPass {
  columns: CareCollectionColumns;
  planKeys: CarePlanKeys;
  day: CareDay;
  horizonMs: number;
  visit: VisitTask;
}

/** Where today's plan keeps each scheduled care. */
const PLAN_CARE = { watering: 0, fertilizing: 1, photo: 2 } as const;
type Scheduled = keyof typeof PLAN_CARE;

function visitScheduled(
  pass: TaskPass,
  index: number,
  action: Scheduled,
  dueMs: number,
  isDue: boolean,
  lastLoggedMs: number,
): void {
  const { day } = pass;
  const bucket = bucketOfMs(dueMs, day);
  if (isStaleAfterLog(isOnDay(lastLoggedMs, day), bucket)) return;
  if (!isDue && !(dueMs <= pass.horizonMs)) return;
  const gated =
    pass.planKeys !== null &&
    bucket !== "thisWeek" &&
    !isNamedInPlan(pass.columns, pass.planKeys, index, PLAN_CARE[action]);
  if (gated) return;
  pass.visit(index, action, dueMs, action !== "photo" && dueMs < day.todayMs);
}

/**
 * Every task the rules list, in collection order: the one place that decides what is listed, so
 * the task list and the counts that need no texts cannot disagree.
 */
export function visitCareTasks(inputs: CareTaskInputs, day: CareDay, visit: VisitTask): void {
  const { optIns } = inputs;
  const columns = collectionColumnsOf(inputs.specimens);
  const schedule = scheduleColumnsOf(columns, inputs.careIntent, day.nowMs);
  const logged = ledgerColumnsOf(columns, inputs.ledger);
  const snoozed = snoozeColumnsOf(columns, inputs.snoozes);
  const pass: TaskPass = {
    columns,
    planKeys: inputs.planKeys,
    day,
    horizonMs: midnightAfter(day, inputs.windowDays),
    visit,
  };
  const size = inputs.specimens.length;
  for (let index = 0; index < size; index += 1) {
    const waterSnoozeMs = snoozed.water[index] as number;
    let wateringMs = laterMs(
      (columns.nextWatering[index] as number) +
        (schedule.wateringShiftDays[index] as number) * DAY_MS,
      activeSnoozeMs(waterSnoozeMs, day),
    );
    const lastWateredMs = logged.lastWatered[index] as number;
    const wateringDue = isWateringDueAt(
      wateringMs,
      columns.thirsty[index] === 1,
      waterSnoozeMs,
      lastWateredMs,
      day,
    );
    // A thirsty plant is due now even when its date lies ahead.
    if (wateringDue && !(wateringMs <= day.todayMs)) wateringMs = day.todayMs;
    visitScheduled(pass, index, "watering", wateringMs, wateringDue, lastWateredMs);

    const fertilizingMs = laterMs(
      laterMs(
        effectiveNextMs(
          logged.fertilize[index] as number,
          schedule.fertilizingIntervalDays[index] as number,
          columns.nextFertilizing[index] as number,
        ),
        columns.fertilizePausedUntil[index] as number,
      ),
      activeSnoozeMs(snoozed.fertilizer[index] as number, day),
    );
    const lastFertilizedMs = logged.lastFertilized[index] as number;
    const fertilizingDue = isFertilizingDue(fertilizingMs, lastFertilizedMs, day);
    visitScheduled(pass, index, "fertilizing", fertilizingMs, fertilizingDue, lastFertilizedMs);

    const photoLoggedMs = logged.photo[index] as number;
    const photoMs = laterMs(
      effectiveNextMs(
        photoLoggedMs,
        schedule.photoIntervalDays[index] as number,
        columns.nextPhoto[index] as number,
      ),
      activeSnoozeMs(snoozed.photo[index] as number, day),
    );
    const photoDue = isPhotoDue(photoMs, photoLoggedMs, day);
    visitScheduled(pass, index, "photo", photoMs, photoDue, photoLoggedMs);

    if (optIns.rotate && columns.rotateNeeded[index] === 1) {
      const rotatedMs = logged.rotate[index] as number;
      const rotateMs = extraNextMs("rotate", true, rotatedMs, day);
      if (isExtraCareDue(rotateMs, rotatedMs, day)) visit(index, "rotate", rotateMs, false);
    }
    if (optIns.mist && columns.mistNeeded[index] === 1) {
      const mistedMs = logged.mist[index] as number;
      const mistMs = extraNextMs("mist", true, mistedMs, day);
      if (isExtraCareDue(mistMs, mistedMs, day)) visit(index, "mist", mistMs, false);
    }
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
  plantName: string;
  /**
   * The last task handed out for this care: handed out again while nothing in it changed, so a
   * list derived anew keeps its unchanged rows (and their rendering) as they were. What it was
   * made from is kept here beside it, so telling whether it still holds reads no task.
   */
  task: CareTask | null;
  /** That task's due instant (NaN for none), text, urgency and bucket. */
  taskDueMs: number;
  taskMeta: string;
  taskUrgent: boolean;
  taskBucket: CareBucket;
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
      plantName: names.plantName,
      task: null,
      taskDueMs: Number.NaN,
      taskMeta: "",
      taskUrgent: false,
      taskBucket: "thisWeek",
    };
    names.keys[action] = found;
  }
  return found;
}

const CARE_ACTION_COUNT = 5;
const ACTION_SLOT: Readonly<Record<CareAction, number>> = {
  watering: 0,
  fertilizing: 1,
  photo: 2,
  rotate: 3,
  mist: 4,
};

/**
 * The task names of a collection in the words it was last derived in, one slot per specimen and
 * action, filled from the specimens' own as tasks come up: looking each up by its specimen at
 * every derivation cost more than the rest of a task.
 */
interface CollectionNames {
  labels: CareWords;
  slots: (TaskName | undefined)[];
}
const namesByCollection = new WeakMap<readonly Specimen[], CollectionNames>();

function collectionNamesOf(specimens: readonly Specimen[], labels: CareWords): CollectionNames {
  let names = namesByCollection.get(specimens);
  if (names?.labels !== labels) {
    names = {
      labels,
      slots: new Array<TaskName | undefined>(specimens.length * CARE_ACTION_COUNT).fill(undefined),
    };
    namesByCollection.set(specimens, names);
  }
  return names;
}

// Names are kept per specimen object, and a specimen never changes, so neither does its image.
function taskFor(
  name: TaskName,
  specimen: Specimen,
  action: CareAction,
  dueMs: number,
  urgent: boolean,
  words: CareWords["due"],
  day: CareDay,
): CareTask {
  const meta = dueTextOfMs(dueMs, action, day, words);
  const bucket = bucketOfMs(dueMs, day);
  if (
    name.task !== null &&
    name.taskMeta === meta &&
    name.taskUrgent === urgent &&
    name.taskBucket === bucket &&
    (name.taskDueMs === dueMs || (Number.isNaN(dueMs) && Number.isNaN(name.taskDueMs)))
  )
    return name.task;
  name.taskDueMs = dueMs;
  name.taskMeta = meta;
  name.taskUrgent = urgent;
  name.taskBucket = bucket;
  name.task = {
    key: name.key,
    plantId: specimen.id,
    plantName: name.plantName,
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
  const { slots } = collectionNamesOf(specimens, labels);
  const inputs = { specimens, ledger, careIntent, windowDays, snoozes, planKeys, optIns };
  visitCareTasks(inputs, day, (index, action, dueMs, urgent) => {
    const specimen = specimens[index] as Specimen;
    const slot = index * CARE_ACTION_COUNT + ACTION_SLOT[action];
    let name = slots[slot];
    if (name === undefined) {
      name = taskNameOf(taskNamesOf(specimen, labels), specimen, action);
      slots[slot] = name;
    }
    tasks.push(taskFor(name, specimen, action, dueMs, urgent, labels.due, day));
    order.push(taskOrderOf(urgent, action, dueMs));
  });
  return sortByTaskOrder(tasks, order);
}
