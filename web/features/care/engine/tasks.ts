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
import { dueTimesOf } from "./due-dates";
import { dueFlagsOf, lastLoggedOf } from "./due-flags";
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

function dueTextOfMs(
  ms: number,
  action: CareAction,
  day: CareDay,
  words: CareWords["due"],
): string {
  if (Number.isNaN(ms)) return words.pending;
  const days = calendarDaysFrom(day, ms);
  if (days < 0) {
    const template =
      action === "watering" || action === "fertilizing" ? words.overdueUrgent : words.daysAgo;
    return fillPlaceholder(template, "days", -days);
  }
  if (days === 0) return action === "photo" ? words.photoToday : words.today;
  return fillPlaceholder(words.inDays, "days", days);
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

interface Ranked {
  task: CareTask;
  rank: number;
  dueMs: number;
}

function byUrgencyRankAndDate(a: Ranked, b: Ranked): number {
  if (a.task.urgent !== b.task.urgent) return a.task.urgent ? -1 : 1;
  if (a.rank !== b.rank) return a.rank - b.rank;
  const aMissing = Number.isNaN(a.dueMs);
  const bMissing = Number.isNaN(b.dueMs);
  if (aMissing || bMissing) return Number(aMissing) - Number(bMissing);
  return a.dueMs - b.dueMs;
}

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

type VisitTask = (specimen: Specimen, action: CareAction, dueMs: number, urgent: boolean) => void;

/**
 * Every task the rules list, in collection order: the one place that decides what is listed, so
 * the task list and the counts that need no texts cannot disagree.
 */
export function visitCareTasks(inputs: CareTaskInputs, day: CareDay, visit: VisitTask): void {
  const { ledger, careIntent, snoozes, planKeys, optIns } = inputs;
  const horizonMs = midnightAfter(day, inputs.windowDays);
  for (const specimen of inputs.specimens) {
    const entry = ledger.get(specimen.id);
    const snoozeEntry = snoozes.get(specimen.id);
    const due = dueTimesOf(
      specimen,
      entry,
      scheduleFor(specimen, careIntent, day.nowMs),
      snoozeEntry,
      careExtrasOf(specimen, optIns),
      day,
    );
    const last = lastLoggedOf(specimen, entry);
    const flags = dueFlagsOf(specimen, due, last, instantOf(snoozeEntry?.water), day);

    for (const action of SCHEDULED) {
      let dueMs = due[action];
      // A thirsty plant is due now even when its date lies ahead.
      if (action === "watering" && flags.watering && !(dueMs <= day.todayMs)) dueMs = day.todayMs;
      const bucket = bucketOfMs(dueMs, day);
      if (isStaleAfterLog(isOnDay(last[action], day), bucket)) continue;
      if (!flags[action] && !(dueMs <= horizonMs)) continue;
      const gated =
        planKeys !== null &&
        bucket !== "thisWeek" &&
        !planKeys.has(carePlanKey(specimen.id, SNOOZE_ACTION[action]));
      if (gated) continue;
      visit(specimen, action, dueMs, action !== "photo" && dueMs < day.todayMs);
    }
    for (const action of EXTRA_CARE_ACTIONS)
      if (flags[action]) visit(specimen, action, due[action], false);
  }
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
  const ranked: Ranked[] = [];
  const inputs = { specimens, ledger, careIntent, windowDays, snoozes, planKeys, optIns };
  visitCareTasks(inputs, day, (specimen, action, dueMs, urgent) => {
    const plantName = specimen.name ?? specimen.species ?? labels.task.fallbackName;
    const task: CareTask = {
      key: `${specimen.id}-${action}`,
      plantId: specimen.id,
      plantName,
      imageUrl: specimen.image_url,
      action,
      label: fillPlaceholder(labels.task[action], "name", plantName),
      meta: dueTextOfMs(dueMs, action, day, labels.due),
      urgent,
      bucket: bucketOfMs(dueMs, day),
      dueIso: isoOf(dueMs),
    };
    ranked.push({ task, rank: ACTION_RANK[action], dueMs });
  });
  return ranked.sort(byUrgencyRankAndDate).map((entry) => entry.task);
}
