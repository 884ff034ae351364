// Which care is due today. Care logged today is never due again the same day, whatever the
// dates say; a thirsty plant is due whatever its date says, unless the user pushed it back.
import type { Specimen } from "@features/plants";
import type { CareAction } from "./actions";
import { careDayOf, fallsDue, instantOf, isOnDay, type CareDay } from "./dates";
import type { CareDueDates, CareDueTimes } from "./due-dates";
import type { CareLedger, CareLedgerEntry } from "./ledger";
import { entryTimesOf, specimenTimesOf, type EntryTimes, type SpecimenTimes } from "./prepared";
import type { CareSnoozes } from "./snoozes";

export type CareDueFlags = Readonly<Record<CareAction, boolean>>;

/** The model's words for a plant that needs water now. */
const THIRSTY = "thirsty";
const CRITICALLY_DRY = "Critically Dry";

/** Instants in milliseconds, NaN for none. */
export interface WateringDueInput {
  dueMs: number;
  /** The model's status word (`thirsty`, …). */
  status: string | null;
  moistureStatus: string | null;
  snoozedUntilMs: number;
  lastWateredMs: number;
}

/** The model's status words say the plant needs water now, whatever its date says. */
export const needsWaterNow = (status: string | null, moistureStatus: string | null): boolean =>
  status === THIRSTY || moistureStatus === CRITICALLY_DRY;

export const isWateringDue = (input: WateringDueInput, day: CareDay): boolean =>
  isWateringDueAt(
    input.dueMs,
    needsWaterNow(input.status, input.moistureStatus),
    input.snoozedUntilMs,
    input.lastWateredMs,
    day,
  );

/** The same with the status words already read. */
export function isWateringDueAt(
  dueMs: number,
  needsWater: boolean,
  snoozedUntilMs: number,
  lastWateredMs: number,
  day: CareDay,
): boolean {
  if (snoozedUntilMs > day.nowMs) return false;
  if (isOnDay(lastWateredMs, day)) return false;
  if (needsWater) return true;
  return fallsDue(dueMs, day);
}

/** Due when the date falls due and the care was not logged today; no date is never due. */
const dueUnlessLoggedToday = (dueMs: number, lastLoggedMs: number, day: CareDay): boolean =>
  !isOnDay(lastLoggedMs, day) && fallsDue(dueMs, day);

export const isFertilizingDue = dueUnlessLoggedToday;
export const isPhotoDue = dueUnlessLoggedToday;
export const isExtraCareDue = dueUnlessLoggedToday;

export type CareLastLogged = Readonly<Record<CareAction, number>>;

/** The last time of each care as "logged today" judges it: the ledger, else the model's record. */
export const lastLoggedOf = (
  specimen: Specimen,
  entry: CareLedgerEntry | undefined,
): CareLastLogged => lastLoggedFrom(specimenTimesOf(specimen), entryTimesOf(entry));

/** The same from the specimen's and the ledger's times already read. */
export const lastLoggedFrom = (times: SpecimenTimes, logged: EntryTimes): CareLastLogged => ({
  watering: logged.water ?? times.lastWatered,
  fertilizing: logged.fertilize ?? times.lastFertilized,
  photo: logged.photo ?? Number.NaN,
  rotate: logged.rotate ?? Number.NaN,
  mist: logged.mist ?? Number.NaN,
});

export function dueFlagsOf(
  specimen: Specimen,
  due: CareDueTimes,
  last: CareLastLogged,
  snoozedWaterMs: number,
  day: CareDay,
): CareDueFlags {
  return {
    watering: isWateringDue(
      {
        dueMs: due.watering,
        status: specimen.health_status,
        moistureStatus: specimen.moisture_status,
        snoozedUntilMs: snoozedWaterMs,
        lastWateredMs: last.watering,
      },
      day,
    ),
    fertilizing: isFertilizingDue(due.fertilizing, last.fertilizing, day),
    photo: isPhotoDue(due.photo, last.photo, day),
    rotate: isExtraCareDue(due.rotate, last.rotate, day),
    mist: isExtraCareDue(due.mist, last.mist, day),
  };
}

export function careDueFlags(
  specimen: Specimen,
  due: CareDueDates,
  ledger: CareLedger,
  snoozes: CareSnoozes,
  nowMs: number,
): CareDueFlags {
  const times: CareDueTimes = {
    watering: instantOf(due.watering),
    fertilizing: instantOf(due.fertilizing),
    photo: instantOf(due.photo),
    rotate: instantOf(due.rotate),
    mist: instantOf(due.mist),
  };
  return dueFlagsOf(
    specimen,
    times,
    lastLoggedOf(specimen, ledger.get(specimen.id)),
    instantOf(snoozes.get(specimen.id)?.water),
    careDayOf(nowMs),
  );
}
