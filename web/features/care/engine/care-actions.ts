// The care buttons of one specimen's page. Unlike the task list, the page judges "logged today"
// from the specimen's own care history, which it holds newest first and which includes entries
// made moments ago, before the ledger has been read again.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import { LEDGER_KEY, SNOOZE_ACTION, type CareAction, type LedgerKey } from "./actions";
import { careDayOf, instantOf, isOnDay } from "./dates";
import { carePlanKey } from "./day-plan";
import { dueDatesOfTimes, dueTimesOf, type CareDueDates } from "./due-dates";
import {
  isExtraCareDue,
  isFertilizingDue,
  isPhotoDue,
  isWateringDue,
  type CareDueFlags,
} from "./due-flags";
import { careExtrasOf, type CareOptIns } from "./extras";
import { scheduleFor } from "./intent";
import type { CareLedgerEntry } from "./ledger";
import type { CareSnoozeEntry } from "./snoozes";
import type { CarePlanKeys } from "./tasks";

/** A care-log entry as the buttons read it. */
export interface CareEventLike {
  action_type: string | null;
  created_at: string | null;
}

/** The user's smart-scheduling switches: on, a button shows only when its care is due. */
export interface SmartScheduling {
  watering: boolean;
  fertilizing: boolean;
  photos: boolean;
  rotate: boolean;
  mist: boolean;
}

export interface CareActionsView {
  due: CareDueFlags;
  rotateNeeded: boolean;
  mistNeeded: boolean;
  wateredToday: boolean;
  dueDates: CareDueDates;
  show: Readonly<Record<CareAction, boolean>>;
  /** For care the schedule calls due but today's plan holds back: the next local midnight. */
  heldUntil: Readonly<Record<"watering" | "fertilizing" | "photo", string | null>>;
}

function newestByKey(events: readonly CareEventLike[]): Partial<Record<LedgerKey, string>> {
  const newest: Partial<Record<string, string>> = {};
  for (const event of events) {
    if (event.action_type && event.created_at) newest[event.action_type] ??= event.created_at;
  }
  return newest;
}

export function deriveCareActions(
  specimen: Specimen,
  shadow: Readonly<Record<string, unknown>>,
  careEvents: readonly CareEventLike[],
  smart: SmartScheduling,
  ledgerEntry: CareLedgerEntry | undefined,
  careIntent: CareIntent,
  snoozeEntry: CareSnoozeEntry | undefined,
  planKeys: CarePlanKeys,
  optIns: CareOptIns,
  nowMs: number,
): CareActionsView {
  const day = careDayOf(nowMs);
  const fromEvents = newestByKey(careEvents);
  const entry: CareLedgerEntry = { ...fromEvents, ...ledgerEntry };
  const extras = careExtrasOf(specimen, optIns);
  const times = dueTimesOf(
    specimen,
    entry,
    scheduleFor(specimen, careIntent, nowMs),
    snoozeEntry,
    extras,
    day,
  );
  const loggedMs = (action: CareAction) => instantOf(fromEvents[LEDGER_KEY[action]]);
  const text = (value: unknown) => (typeof value === "string" ? value : null);
  const snoozed = (until: string | undefined) => instantOf(until) > nowMs;

  const scheduled = {
    watering: isWateringDue(
      {
        dueMs: times.watering,
        status: text(shadow.status),
        moistureStatus: text(shadow.moisture_status),
        snoozedUntilMs: instantOf(snoozeEntry?.water),
        lastWateredMs: loggedMs("watering"),
      },
      day,
    ),
    fertilizing:
      !snoozed(snoozeEntry?.fertilizer) &&
      isFertilizingDue(times.fertilizing, loggedMs("fertilizing"), day),
    photo: !snoozed(snoozeEntry?.photo) && isPhotoDue(times.photo, loggedMs("photo"), day),
  };
  const inPlan = (action: keyof typeof scheduled) =>
    planKeys === null || planKeys.has(carePlanKey(specimen.id, SNOOZE_ACTION[action]));
  const nextMidnight = new Date(day.tomorrowMs).toISOString();
  const held = (action: keyof typeof scheduled) =>
    scheduled[action] && !inPlan(action) ? nextMidnight : null;

  const due: CareDueFlags = {
    watering: scheduled.watering && inPlan("watering"),
    fertilizing: scheduled.fertilizing && inPlan("fertilizing"),
    photo: scheduled.photo && inPlan("photo"),
    rotate: isExtraCareDue(times.rotate, loggedMs("rotate"), day),
    mist: isExtraCareDue(times.mist, loggedMs("mist"), day),
  };
  return {
    due,
    rotateNeeded: extras.rotate.needed,
    mistNeeded: extras.mist.needed,
    wateredToday: isOnDay(loggedMs("watering"), day),
    dueDates: dueDatesOfTimes(times),
    show: {
      watering: !smart.watering || due.watering,
      fertilizing: !smart.fertilizing || due.fertilizing,
      photo: !smart.photos || due.photo,
      rotate: extras.rotate.needed && (!smart.rotate || due.rotate),
      mist: extras.mist.needed && (!smart.mist || due.mist),
    },
    heldUntil: {
      watering: held("watering"),
      fertilizing: held("fertilizing"),
      photo: held("photo"),
    },
  };
}
