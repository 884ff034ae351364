// The figures of the care screen's metric tiles and the subtitle the tier's horizon chooses.
import { CARE_ACTIONS, LEDGER_KEY, type CareAction } from "../engine/actions";
import type { CareHorizon } from "../engine/buckets";
import { calendarDaysFrom, careDayOf, instantOf, isSameDay } from "../engine/dates";
import type { CareLedger } from "../engine/ledger";
import type { CareTask } from "../engine/tasks";

/** "This week" counts the tasks due on one of the next seven days. */
export const THIS_WEEK_DAYS = 7;

export interface ActionCount {
  action: CareAction;
  count: number;
}

/** The overdue tasks per action: watering, then feeding, then the others as they first appear. */
export function overdueBreakdown(overdue: readonly CareTask[]): ActionCount[] {
  const counts = new Map<CareAction, number>([
    ["watering", 0],
    ["fertilizing", 0],
  ]);
  for (const task of overdue) counts.set(task.action, (counts.get(task.action) ?? 0) + 1);
  return [...counts.entries()]
    .filter(([, count]) => count > 0)
    .map(([action, count]) => ({ action, count }));
}

export interface OverdueNoteWords {
  urgent: string;
  /** The call when every overdue task is of one action. */
  call: Readonly<Record<CareAction, string>>;
  /** The type filter's segment label of each action. */
  segment: Readonly<Record<CareAction, string>>;
}

/** The note under the overdue figure. */
export function overdueNote(breakdown: readonly ActionCount[], words: OverdueNoteWords): string {
  const [only] = breakdown;
  if (!only) return words.urgent;
  if (breakdown.length === 1) return words.call[only.action];
  return breakdown.map(({ action, count }) => `${words.segment[action]} ${count}`).join(" · ");
}

/** Tasks whose due day is one to seven days after today. */
export function countThisWeek(tasks: readonly CareTask[], nowMs: number): number {
  const day = careDayOf(nowMs);
  let count = 0;
  for (const task of tasks) {
    const dueMs = instantOf(task.dueIso);
    if (Number.isNaN(dueMs)) continue;
    const days = calendarDaysFrom(day, dueMs);
    if (days >= 1 && days <= THIS_WEEK_DAYS) count += 1;
  }
  return count;
}

/** Care logged today: the ledger keeps each specimen's latest time per action, so one each. */
export function countDoneToday(ledger: CareLedger, nowMs: number): number {
  const day = careDayOf(nowMs);
  let count = 0;
  for (const entry of ledger.values())
    for (const action of CARE_ACTIONS) if (isSameDay(entry[LEDGER_KEY[action]], day)) count += 1;
  return count;
}

/** Which subtitle the screen reads: the `due` horizon looks at today only. */
export const careSubtitle = (horizon: CareHorizon): "due" | "window" =>
  horizon === "due" ? "due" : "window";
