// The task list's order: urgent tasks first, then by the action's rank, then by due time with
// tasks without a date last; equal tasks keep the collection's order.
import type { CareAction } from "./actions";

// Watering and feeding matter most, the extras next, photos last.
const ACTION_RANK: Readonly<Record<CareAction, number>> = {
  watering: 0,
  fertilizing: 0,
  rotate: 1,
  mist: 1,
  photo: 2,
};

// The order as one number per task: the group (urgent first, then the action's rank) above the
// due instant, missing dates last within their group. Instants stay below 2^47 ms (the year 6429)
// and the groups below 6, so the sum is exact.
const GROUP_SPAN = 2 ** 47;
const NO_DATE = GROUP_SPAN - 1;

export const taskOrderOf = (urgent: boolean, action: CareAction, dueMs: number): number =>
  ((urgent ? 0 : 3) + ACTION_RANK[action]) * GROUP_SPAN +
  (Number.isNaN(dueMs) ? NO_DATE : Math.min(Math.max(dueMs, 0), NO_DATE));

/** The first place in `sorted` holding a number not below `value`. */
function firstAtLeast(sorted: Float64Array, value: number): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if ((sorted[middle] as number) < value) low = middle + 1;
    else high = middle;
  }
  return low;
}

/**
 * The items by their order numbers, stable. The numbers are sorted on their own (a typed array
 * sorts without calling back into script, where a comparison per pair was most of the cost);
 * each item then takes the next free place among its equals, in list order.
 */
export function sortByTaskOrder<T>(items: readonly T[], order: readonly number[]): T[] {
  const sorted = Float64Array.from(order).sort();
  const taken = new Uint32Array(items.length);
  const result = new Array<T>(items.length);
  for (let index = 0; index < items.length; index += 1) {
    const first = firstAtLeast(sorted, order[index] as number);
    result[first + (taken[first] as number)] = items[index] as T;
    taken[first] = (taken[first] as number) + 1;
  }
  return result;
}
