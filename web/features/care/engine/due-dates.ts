// Effective due dates: the model's dates, moved by the care logged since, the user's snoozes and
// growth intent. Watering is never moved by a logged watering: the model writes a new date after
// one, and moving it here as well would count the watering twice.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import type { CareAction, ExtraCareAction } from "./actions";
import { careDayOf, DAY_MS, instantOf, isoOf, laterMs, type CareDay } from "./dates";
import { careExtrasOf, type CareExtras, type CareOptIns } from "./extras";
import { EXTRA_INTERVAL_DAYS, scheduleFor, type IntentSchedule } from "./intent";
import { LEDGER_WINDOW_DAYS, type CareLedger, type CareLedgerEntry } from "./ledger";
import { entryTimesOf, specimenTimesOf, type EntryTimes, type SpecimenTimes } from "./prepared";
import type { CareSnoozeEntry, CareSnoozes } from "./snoozes";

export type CareDueDates = Readonly<Record<CareAction, string | null>>;

/** Due instants in milliseconds; NaN where there is no (readable) date. */
export type CareDueTimes = Readonly<Record<CareAction, number>>;

/** The last logged time plus the interval (null or NaN for none) when both exist; else the model's. */
export function effectiveNextMs(
  lastMs: number,
  intervalDays: number | null,
  modelMs: number,
): number {
  return !Number.isNaN(lastMs) && intervalDays !== null && !Number.isNaN(intervalDays)
    ? lastMs + intervalDays * DAY_MS
    : modelMs;
}

/** The last logged time plus the interval when both exist; else the model's own next date. */
export function effectiveNext(
  lastLogged: string | null | undefined,
  intervalDays: number | null,
  modelNext: string | null,
): string | null {
  const lastMs = instantOf(lastLogged);
  return !Number.isNaN(lastMs) && intervalDays !== null
    ? isoOf(effectiveNextMs(lastMs, intervalDays, Number.NaN))
    : modelNext;
}

export function extraNextMs(
  action: ExtraCareAction,
  isNeeded: boolean,
  lastMs: number,
  day: CareDay,
): number {
  if (!isNeeded) return Number.NaN;
  if (lastMs >= day.nowMs - LEDGER_WINDOW_DAYS * DAY_MS)
    return lastMs + EXTRA_INTERVAL_DAYS[action] * DAY_MS;
  return day.todayMs;
}

/**
 * The next time an extra is due: none when not needed; a set interval after the last time it was
 * logged within the ledger's window; otherwise at once (today's midnight).
 */
export const extraNext = (
  action: ExtraCareAction,
  isNeeded: boolean,
  lastLogged: string | null | undefined,
  day: CareDay,
): string | null => isoOf(extraNextMs(action, isNeeded, instantOf(lastLogged), day));

/** A snooze counts only while it is later than now. */
export const activeSnoozeMs = (untilMs: number, day: CareDay): number =>
  untilMs > day.nowMs ? untilMs : Number.NaN;

/** The due instants from parts already worked out for the day; what every caller shares. */
export const dueTimesOf = (
  specimen: Specimen,
  entry: CareLedgerEntry | undefined,
  schedule: IntentSchedule,
  snoozes: CareSnoozeEntry | undefined,
  extras: CareExtras,
  day: CareDay,
): CareDueTimes =>
  dueTimesFrom(specimenTimesOf(specimen), entryTimesOf(entry), schedule, snoozes, extras, day);

/** The same from the specimen's and the ledger's times already read. */
export function dueTimesFrom(
  times: SpecimenTimes,
  logged: EntryTimes,
  schedule: IntentSchedule,
  snoozes: CareSnoozeEntry | undefined,
  extras: CareExtras,
  day: CareDay,
): CareDueTimes {
  const feed = laterMs(
    effectiveNextMs(
      logged.fertilize ?? Number.NaN,
      schedule.fertilizingIntervalDays,
      times.nextFertilizing,
    ),
    times.fertilizePausedUntil,
  );
  return {
    watering: laterMs(
      times.nextWatering + schedule.wateringShiftDays * DAY_MS,
      activeSnoozeMs(instantOf(snoozes?.water), day),
    ),
    fertilizing: laterMs(feed, activeSnoozeMs(instantOf(snoozes?.fertilizer), day)),
    photo: laterMs(
      effectiveNextMs(logged.photo ?? Number.NaN, schedule.photoIntervalDays, times.nextPhoto),
      activeSnoozeMs(instantOf(snoozes?.photo), day),
    ),
    rotate: extraNextMs("rotate", extras.rotate.needed, logged.rotate ?? Number.NaN, day),
    mist: extraNextMs("mist", extras.mist.needed, logged.mist ?? Number.NaN, day),
  };
}

export const dueDatesOfTimes = (times: CareDueTimes): CareDueDates => ({
  watering: isoOf(times.watering),
  fertilizing: isoOf(times.fertilizing),
  photo: isoOf(times.photo),
  rotate: isoOf(times.rotate),
  mist: isoOf(times.mist),
});

/** The effective due dates; an unreadable date reads as none, as it does everywhere. */
export function effectiveDueFor(
  specimen: Specimen,
  ledger: CareLedger,
  careIntent: CareIntent,
  snoozes: CareSnoozes,
  nowMs: number,
  optIns: CareOptIns,
): CareDueDates {
  return dueDatesOfTimes(
    dueTimesOf(
      specimen,
      ledger.get(specimen.id),
      scheduleFor(specimen, careIntent, nowMs),
      snoozes.get(specimen.id),
      careExtrasOf(specimen, optIns),
      careDayOf(nowMs),
    ),
  );
}
