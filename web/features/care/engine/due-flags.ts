// Which care is due today. Care logged today is never due again the same day, whatever the
// dates say; a thirsty plant is due whatever its date says, unless the user pushed it back.
import type { Specimen } from "@features/plants";
import type { CareAction } from "./actions";
import { careDayOf, fallsDue, isSameDay, type CareDay } from "./dates";
import type { CareDueDates } from "./due-dates";
import type { CareLedger, CareLedgerEntry } from "./ledger";
import { isSnoozeActive, type CareSnoozeEntry, type CareSnoozes } from "./snoozes";

export type CareDueFlags = Readonly<Record<CareAction, boolean>>;

/** The model's word for a plant that needs water now. */
const THIRSTY = "thirsty";
const CRITICALLY_DRY = "Critically Dry";

export interface WateringDueInput {
  due: string | null;
  /** The model's status word (`thirsty`, …). */
  status: string | null;
  moistureStatus: string | null;
  snoozedUntil: string | null | undefined;
  lastWatered: string | null | undefined;
}

export function isWateringDue(input: WateringDueInput, day: CareDay): boolean {
  if (isSnoozeActive(input.snoozedUntil, day.nowMs)) return false;
  if (isSameDay(input.lastWatered, day)) return false;
  if (input.status === THIRSTY || input.moistureStatus === CRITICALLY_DRY) return true;
  return fallsDue(input.due, day);
}

/** Due when the date falls due and the care was not logged today; no date is never due. */
function dueUnlessLoggedToday(
  due: string | null,
  lastLogged: string | null | undefined,
  day: CareDay,
): boolean {
  return !isSameDay(lastLogged, day) && fallsDue(due, day);
}

export const isFertilizingDue = dueUnlessLoggedToday;
export const isPhotoDue = dueUnlessLoggedToday;
export const isExtraCareDue = dueUnlessLoggedToday;

/** The last time of each care as "logged today" judges it: the ledger, else the model's record. */
export function lastLoggedOf(specimen: Specimen, entry: CareLedgerEntry | undefined) {
  return {
    watering: entry?.water ?? specimen.last_watered,
    fertilizing: entry?.fertilize ?? specimen.last_fertilized,
    photo: entry?.photo ?? null,
    rotate: entry?.rotate ?? null,
    mist: entry?.mist ?? null,
  } satisfies Record<CareAction, string | null>;
}

export function dueFlagsOf(
  specimen: Specimen,
  due: CareDueDates,
  entry: CareLedgerEntry | undefined,
  snoozes: CareSnoozeEntry | undefined,
  day: CareDay,
): CareDueFlags {
  const last = lastLoggedOf(specimen, entry);
  return {
    watering: isWateringDue(
      {
        due: due.watering,
        status: specimen.health_status,
        moistureStatus: specimen.moisture_status,
        snoozedUntil: snoozes?.water,
        lastWatered: last.watering,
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
  return dueFlagsOf(
    specimen,
    due,
    ledger.get(specimen.id),
    snoozes.get(specimen.id),
    careDayOf(nowMs),
  );
}
