// How the care screen and the brief group tasks, and the "due today" figure the navigation badge
// and the desktop tray show.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import type { CareAction } from "./actions";
import type { CareOptIns } from "./extras";
import type { CareLedger } from "./ledger";
import { NO_SNOOZES, type CareSnoozes } from "./snoozes";
import { careDayOf } from "./dates";
import { visitCareTasks, type CarePlanKeys, type CareTask } from "./tasks";

/** How far ahead the interface tier lets the care lists look. */
export type CareHorizon = "due" | "week" | "full";

export interface CareBuckets {
  overdue: CareTask[];
  today: CareTask[];
  thisWeek: CareTask[];
  photoChecks: CareTask[];
}

/**
 * Overdue photos are checks to catch up on rather than urgent care; an overdue extra is simply
 * something to do today.
 */
export function bucketCareTasks(tasks: readonly CareTask[], careHorizon: CareHorizon): CareBuckets {
  const buckets: CareBuckets = { overdue: [], today: [], thisWeek: [], photoChecks: [] };
  for (const task of tasks) {
    if (task.bucket === "overdue" && task.action === "photo") buckets.photoChecks.push(task);
    else if (task.bucket === "overdue" && (task.action === "rotate" || task.action === "mist"))
      buckets.today.push(task);
    else if (task.bucket !== "thisWeek" || careHorizon !== "due") buckets[task.bucket].push(task);
  }
  return buckets;
}

export type CareTypeFilter = "all" | CareAction;

export const filterCareTasks = (tasks: readonly CareTask[], type: CareTypeFilter): CareTask[] =>
  type === "all" ? [...tasks] : tasks.filter((task) => task.action === type);

/** Where the capture button of a task leads: only photo checks have one. */
export const careTaskCaptureRoute = (task: CareTask): string | null =>
  task.action === "photo" ? `/specimen/${encodeURIComponent(task.plantId)}` : null;

export interface CareDueCountInput {
  specimens: readonly Specimen[];
  ledger: CareLedger;
  careIntent: CareIntent;
  /** The navigation badge passes the user's snoozes; the tray passes none. */
  snoozes?: CareSnoozes;
  planKeys: CarePlanKeys;
  optIns: CareOptIns;
  nowMs: number;
}

/**
 * Care due today or overdue, extras included; care for later days does not count. The tasks of a
 * one-day window, counted without building their texts.
 */
export function careDueTodayCount(input: CareDueCountInput): number {
  const day = careDayOf(input.nowMs);
  const inputs = { ...input, windowDays: 1, snoozes: input.snoozes ?? NO_SNOOZES };
  let count = 0;
  visitCareTasks(inputs, day, (_specimen, _action, dueMs) => {
    if (dueMs < day.tomorrowMs) count += 1;
  });
  return count;
}

export interface TrayCountState {
  sanctuaryLoading: boolean;
  hasSanctuary: boolean;
  ledgerLoading: boolean;
}

/** The tray figure, withheld (null) until the data it counts has loaded. */
export function trayCareDueCount(state: TrayCountState, figure: number): number | null {
  if (state.sanctuaryLoading || !state.hasSanctuary || state.ledgerLoading) return null;
  return figure;
}
