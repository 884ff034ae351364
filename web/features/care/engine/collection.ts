// A collection as the task rules read it: one flat column of instants (NaN for none or unreadable)
// per date, indexed like the specimens. The page derives the same collection again and again
// (the badge, the tray, the care screen and the brief each derive, and again whenever the day,
// a snooze, a log or today's plan changes); walking a few dense columns keeps that linear pass
// cheap at ten thousand plants, where chasing each specimen's objects and caches did not.
// Each column is kept by the input it came from, so only what changed is read again; the badge
// (with snoozes) and the tray (without) read the same collection side by side. A collection, a
// ledger, a snooze map or a plan handed to the engine is never changed in place.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { SNOOZE_ACTION } from "./actions";
import { instantOf } from "./dates";
import { carePlanKey } from "./day-plan";
import { currentSeason } from "./dormancy";
import { needsWaterNow } from "./due-flags";
import { careExtrasOf, type CareOptIns } from "./extras";
import { scheduleFor } from "./intent";
import type { CareLedger } from "./ledger";
import { entryTimesOf, specimenTimesOf } from "./prepared";
import type { CareSnoozes } from "./snoozes";

const ALL_EXTRAS: CareOptIns = { rotate: true, mist: true };

/** Per specimen, under a growth intent and season. */
export interface ScheduleColumns {
  /** NaN where the specimen has no interval. */
  fertilizingIntervalDays: Float64Array;
  photoIntervalDays: Float64Array;
  wateringShiftDays: Float64Array;
}

/** Per specimen, from one ledger. */
export interface LedgerColumns {
  /** The last watering as "logged today" judges it: the ledger's, else the model's record. */
  lastWatered: Float64Array;
  lastFertilized: Float64Array;
  /** The ledger's own times, which move the due dates. */
  fertilize: Float64Array;
  photo: Float64Array;
  rotate: Float64Array;
  mist: Float64Array;
}

/** Per specimen, the snoozes' times whether or not they are still active. */
export interface SnoozeColumns {
  water: Float64Array;
  fertilizer: Float64Array;
  photo: Float64Array;
}

/** Whether today's plan names each care; looked up the first time a task needs it. */
const PLAN_UNKNOWN = 0;
const PLAN_NAMED = 1;
const PLAN_SILENT = 2;

export interface CareCollectionColumns {
  specimens: readonly Specimen[];
  nextWatering: Float64Array;
  nextFertilizing: Float64Array;
  fertilizePausedUntil: Float64Array;
  nextPhoto: Float64Array;
  /** 1 where the model says the plant needs water now, whatever its date says. */
  thirsty: Uint8Array;
  /** 1 where the extra would help, before the user's opt-ins. */
  rotateNeeded: Uint8Array;
  mistNeeded: Uint8Array;
  schedule: { key: string; columns: ScheduleColumns } | null;
  byLedger: WeakMap<CareLedger, LedgerColumns>;
  bySnoozes: WeakMap<CareSnoozes, SnoozeColumns>;
  /** Whether today's plan names each care: three entries per specimen (watering, feeding, photo). */
  byPlan: WeakMap<ReadonlySet<string>, Uint8Array>;
  /** The plan key of each care, three per specimen, made the first time a plan is asked. */
  planKeys: (string | undefined)[];
}

const columnsByCollection = new WeakMap<readonly Specimen[], CareCollectionColumns>();

export function collectionColumnsOf(specimens: readonly Specimen[]): CareCollectionColumns {
  const found = columnsByCollection.get(specimens);
  if (found) return found;
  const size = specimens.length;
  const columns: CareCollectionColumns = {
    specimens,
    nextWatering: new Float64Array(size),
    nextFertilizing: new Float64Array(size),
    fertilizePausedUntil: new Float64Array(size),
    nextPhoto: new Float64Array(size),
    thirsty: new Uint8Array(size),
    rotateNeeded: new Uint8Array(size),
    mistNeeded: new Uint8Array(size),
    schedule: null,
    byLedger: new WeakMap(),
    bySnoozes: new WeakMap(),
    byPlan: new WeakMap(),
    planKeys: new Array<string | undefined>(size * 3).fill(undefined),
  };
  for (let index = 0; index < size; index += 1) {
    const specimen = specimens[index] as Specimen;
    const times = specimenTimesOf(specimen);
    columns.nextWatering[index] = times.nextWatering;
    columns.nextFertilizing[index] = times.nextFertilizing;
    columns.fertilizePausedUntil[index] = times.fertilizePausedUntil;
    columns.nextPhoto[index] = times.nextPhoto;
    columns.thirsty[index] = needsWaterNow(specimen.health_status, specimen.moisture_status)
      ? 1
      : 0;
    const extras = careExtrasOf(specimen, ALL_EXTRAS);
    columns.rotateNeeded[index] = extras.rotate.needed ? 1 : 0;
    columns.mistNeeded[index] = extras.mist.needed ? 1 : 0;
  }
  columnsByCollection.set(specimens, columns);
  return columns;
}

// A schedule changes only with the intent chosen, the hemisphere and the season (which decides
// dormancy).
export function scheduleColumnsOf(
  columns: CareCollectionColumns,
  careIntent: CareIntent,
  nowMs: number,
): ScheduleColumns {
  const key = `${careIntent.intent} ${careIntent.hemisphere} ${currentSeason(careIntent.hemisphere, nowMs)}`;
  if (columns.schedule?.key === key) return columns.schedule.columns;
  const { specimens } = columns;
  const size = specimens.length;
  const schedule: ScheduleColumns = {
    fertilizingIntervalDays: new Float64Array(size),
    photoIntervalDays: new Float64Array(size),
    wateringShiftDays: new Float64Array(size),
  };
  for (let index = 0; index < size; index += 1) {
    const found = scheduleFor(specimens[index] as Specimen, careIntent, nowMs);
    schedule.fertilizingIntervalDays[index] = found.fertilizingIntervalDays ?? Number.NaN;
    schedule.photoIntervalDays[index] = found.photoIntervalDays ?? Number.NaN;
    schedule.wateringShiftDays[index] = found.wateringShiftDays;
  }
  columns.schedule = { key, columns: schedule };
  return schedule;
}

export function ledgerColumnsOf(columns: CareCollectionColumns, ledger: CareLedger): LedgerColumns {
  const found = columns.byLedger.get(ledger);
  if (found) return found;
  const { specimens } = columns;
  const size = specimens.length;
  const logged: LedgerColumns = {
    lastWatered: new Float64Array(size),
    lastFertilized: new Float64Array(size),
    fertilize: new Float64Array(size),
    photo: new Float64Array(size),
    rotate: new Float64Array(size),
    mist: new Float64Array(size),
  };
  for (let index = 0; index < size; index += 1) {
    const specimen = specimens[index] as Specimen;
    const times = specimenTimesOf(specimen);
    const entry = entryTimesOf(ledger.get(specimen.id));
    logged.lastWatered[index] = entry.water ?? times.lastWatered;
    logged.lastFertilized[index] = entry.fertilize ?? times.lastFertilized;
    logged.fertilize[index] = entry.fertilize ?? Number.NaN;
    logged.photo[index] = entry.photo ?? Number.NaN;
    logged.rotate[index] = entry.rotate ?? Number.NaN;
    logged.mist[index] = entry.mist ?? Number.NaN;
  }
  columns.byLedger.set(ledger, logged);
  return logged;
}

export function snoozeColumnsOf(
  columns: CareCollectionColumns,
  snoozes: CareSnoozes,
): SnoozeColumns {
  const found = columns.bySnoozes.get(snoozes);
  if (found) return found;
  const { specimens } = columns;
  const size = specimens.length;
  const until: SnoozeColumns = {
    water: new Float64Array(size).fill(Number.NaN),
    fertilizer: new Float64Array(size).fill(Number.NaN),
    photo: new Float64Array(size).fill(Number.NaN),
  };
  if (snoozes.size > 0)
    for (let index = 0; index < size; index += 1) {
      const entry = snoozes.get((specimens[index] as Specimen).id);
      if (entry === undefined) continue;
      until.water[index] = instantOf(entry.water);
      until.fertilizer[index] = instantOf(entry.fertilizer);
      until.photo[index] = instantOf(entry.photo);
    }
  columns.bySnoozes.set(snoozes, until);
  return until;
}

/** The plan's cares in the order of `isNamedInPlan`'s `care`: watering, feeding, photo. */
const PLAN_ACTIONS = [SNOOZE_ACTION.watering, SNOOZE_ACTION.fertilizing, SNOOZE_ACTION.photo];

/** Today's plan names the care (0 watering, 1 feeding, 2 photo) of the specimen at `index`. */
export function isNamedInPlan(
  columns: CareCollectionColumns,
  keys: ReadonlySet<string>,
  index: number,
  care: 0 | 1 | 2,
): boolean {
  let named = columns.byPlan.get(keys);
  if (!named) {
    named = new Uint8Array(columns.specimens.length * 3);
    columns.byPlan.set(keys, named);
  }
  const at = index * 3 + care;
  let state = named[at];
  if (state === PLAN_UNKNOWN) {
    // Each day's plan arrives as a new set; the keys asked of it stay the same.
    let key = columns.planKeys[at];
    if (key === undefined) {
      key = carePlanKey(
        (columns.specimens[index] as Specimen).id,
        PLAN_ACTIONS[care] as (typeof PLAN_ACTIONS)[number],
      );
      columns.planKeys[at] = key;
    }
    state = keys.has(key) ? PLAN_NAMED : PLAN_SILENT;
    named[at] = state;
  }
  return state === PLAN_NAMED;
}
