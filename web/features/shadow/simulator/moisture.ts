// How the soil dries in a scenario. Down to the drying trigger the loss is constant; below it
// the plant closes up and the loss slows in proportion to the water left, so a neglected pot
// creeps towards dry instead of falling straight to zero. The backend's model dries a pot the
// same way, and the page's projection must not contradict the model's own next-watering date.
// Without a known trigger the loss stays constant all the way down.

export const FULL_MOISTURE = 100;

/** Moisture (%) after `days` from `start` at `rate` %/day, never below 0. */
export function moistureAfter(
  start: number,
  rate: number,
  trigger: number | null,
  days: number,
): number {
  if (days <= 0 || rate <= 0) return start;
  if (trigger === null || trigger <= 0 || start <= 0) return Math.max(0, start - rate * days);
  let moisture = start;
  let left = days;
  if (moisture > trigger) {
    const toTrigger = (moisture - trigger) / rate;
    if (left <= toTrigger) return moisture - rate * left;
    left -= toTrigger;
    moisture = trigger;
  }
  return moisture * Math.exp((-rate * left) / trigger);
}

/** Days until the moisture falls from `start` to `target`; 0 when it already has. */
export function daysUntilMoisture(
  start: number,
  target: number,
  rate: number,
  trigger: number | null,
): number {
  if (start <= target) return 0;
  if (rate <= 0) return Number.POSITIVE_INFINITY;
  if (trigger === null || trigger <= 0 || target >= trigger) return (start - target) / rate;
  if (target <= 0) return Number.POSITIVE_INFINITY;
  let days = 0;
  let moisture = start;
  if (moisture > trigger) {
    days = (moisture - trigger) / rate;
    moisture = trigger;
  }
  return days + (trigger / rate) * Math.log(moisture / target);
}

/**
 * The moisture at which the model's loss starts slowing, read back from what its shadow carries:
 * the watering interval is the time from full to that point at today's rate. Null when either is
 * missing or the two do not describe a point inside the pot's range.
 */
export function dryingTrigger(
  intervalDays: number | null,
  ratePerDay: number | null,
): number | null {
  if (intervalDays === null || ratePerDay === null || intervalDays <= 0 || ratePerDay <= 0)
    return null;
  const trigger = FULL_MOISTURE - intervalDays * ratePerDay;
  return trigger > 0 && trigger < FULL_MOISTURE ? trigger : null;
}
