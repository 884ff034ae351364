// Effective due dates: the model's dates, moved by the care logged since, the user's snoozes and
// growth intent. Watering is never moved by a logged watering: the model writes a new date after
// one, and moving it here as well would count the watering twice.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import type { CareAction, ExtraCareAction } from "./actions";
import { careDayOf, DAY_MS, laterOf, shiftIso, type CareDay } from "./dates";
import { careExtrasOf, type CareExtras, type CareOptIns } from "./extras";
import { EXTRA_INTERVAL_DAYS, scheduleFor, type IntentSchedule } from "./intent";
import { LEDGER_WINDOW_DAYS, type CareLedger, type CareLedgerEntry } from "./ledger";
import { isSnoozeActive, type CareSnoozeEntry, type CareSnoozes } from "./snoozes";

export type CareDueDates = Readonly<Record<CareAction, string | null>>;

/** The last logged time plus the interval when both exist; else the model's own next date. */
export function effectiveNext(
  lastLogged: string | null | undefined,
  intervalDays: number | null,
  modelNext: string | null,
): string | null {
  if (lastLogged && intervalDays !== null) {
    const ms = Date.parse(lastLogged);
    if (!Number.isNaN(ms)) return new Date(ms + intervalDays * DAY_MS).toISOString();
  }
  return modelNext;
}

/**
 * The next time an extra is due: none when not needed; a set interval after the last time it was
 * logged within the ledger's window; otherwise at once (today's midnight).
 */
export function extraNext(
  action: ExtraCareAction,
  isNeeded: boolean,
  lastLogged: string | null | undefined,
  day: CareDay,
): string | null {
  if (!isNeeded) return null;
  const ms = lastLogged ? Date.parse(lastLogged) : Number.NaN;
  if (!Number.isNaN(ms) && ms >= day.nowMs - LEDGER_WINDOW_DAYS * DAY_MS)
    return new Date(ms + EXTRA_INTERVAL_DAYS[action] * DAY_MS).toISOString();
  return new Date(day.todayMs).toISOString();
}

const activeSnooze = (until: string | undefined, day: CareDay): string | null =>
  until !== undefined && isSnoozeActive(until, day.nowMs) ? until : null;

/** The due dates from parts already worked out for the day; what every caller shares. */
export function dueDatesOf(
  specimen: Specimen,
  entry: CareLedgerEntry | undefined,
  schedule: IntentSchedule,
  snoozes: CareSnoozeEntry | undefined,
  extras: CareExtras,
  day: CareDay,
): CareDueDates {
  const feed = laterOf(
    effectiveNext(entry?.fertilize, schedule.fertilizingIntervalDays, specimen.next_fertilizing),
    specimen.fertilize_paused_until,
  );
  return {
    watering: laterOf(
      shiftIso(specimen.next_watering, schedule.wateringShiftDays),
      activeSnooze(snoozes?.water, day),
    ),
    fertilizing: laterOf(feed, activeSnooze(snoozes?.fertilizer, day)),
    photo: laterOf(
      effectiveNext(entry?.photo, schedule.photoIntervalDays, specimen.next_photo_reminder),
      activeSnooze(snoozes?.photo, day),
    ),
    rotate: extraNext("rotate", extras.rotate.needed, entry?.rotate, day),
    mist: extraNext("mist", extras.mist.needed, entry?.mist, day),
  };
}

export function effectiveDueFor(
  specimen: Specimen,
  ledger: CareLedger,
  careIntent: CareIntent,
  snoozes: CareSnoozes,
  nowMs: number,
  optIns: CareOptIns,
): CareDueDates {
  return dueDatesOf(
    specimen,
    ledger.get(specimen.id),
    scheduleFor(specimen, careIntent, nowMs),
    snoozes.get(specimen.id),
    careExtrasOf(specimen, optIns),
    careDayOf(nowMs),
  );
}
