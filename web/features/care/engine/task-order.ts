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

// Order numbers are finite and never negative, so their bit patterns, read as unsigned integers,
// order like the numbers. Which half of a number holds its high bits depends on the platform.
const HIGH_HALF = new Uint32Array(new Float64Array([1]).buffer)[1] !== 0 ? 1 : 0;
const LOW_HALF = 1 - HIGH_HALF;
const DIGITS = 8;
const DIGIT_VALUES = 256;

/**
 * The items by their order numbers, stable. A radix sort of the numbers' bytes, lowest first:
 * a list of thousands of tasks sorted by comparisons spent most of the derivation calling the
 * comparison back. Bytes that every number shares (the high ones mostly) are skipped.
 */
export function sortByTaskOrder<T>(items: readonly T[], order: readonly number[]): T[] {
  const size = items.length;
  const halves = new Uint32Array(Float64Array.from(order).buffer);
  const counts = new Uint32Array(DIGITS * DIGIT_VALUES);
  for (let index = 0; index < size; index += 1) {
    for (let digit = 0; digit < DIGITS; digit += 1) {
      const half = halves[2 * index + (digit < 4 ? LOW_HALF : HIGH_HALF)] as number;
      const at = digit * DIGIT_VALUES + ((half >>> ((digit & 3) * 8)) & 255);
      counts[at] = (counts[at] as number) + 1;
    }
  }
  let from = new Uint32Array(size);
  for (let index = 0; index < size; index += 1) from[index] = index;
  let to = new Uint32Array(size);
  for (let digit = 0; digit < DIGITS; digit += 1) {
    const base = digit * DIGIT_VALUES;
    if (isShared(counts, base, size)) continue;
    // Each value's first place: the counts of the values below it.
    let placed = 0;
    for (let value = 0; value < DIGIT_VALUES; value += 1) {
      const count = counts[base + value] as number;
      counts[base + value] = placed;
      placed += count;
    }
    const halfAt = digit < 4 ? LOW_HALF : HIGH_HALF;
    const shift = (digit & 3) * 8;
    for (let index = 0; index < size; index += 1) {
      const item = from[index] as number;
      const at = base + (((halves[2 * item + halfAt] as number) >>> shift) & 255);
      const place = counts[at] as number;
      to[place] = item;
      counts[at] = place + 1;
    }
    [from, to] = [to, from];
  }
  return Array.from(from, (index) => items[index] as T);
}

/** Every number holds the same value in this digit, so sorting by it moves nothing. */
function isShared(counts: Uint32Array, base: number, size: number): boolean {
  for (let value = 0; value < DIGIT_VALUES; value += 1) {
    const count = counts[base + value] as number;
    if (count !== 0) return count === size;
  }
  return true;
}
