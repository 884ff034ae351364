// Dates as the engine reads them. Due dates arrive as ISO texts from several writers; one that does
// not parse counts as missing everywhere. "Today" is the user's local calendar day, so its bounds
// come from the calendar: a day across a clock change is 23 or 25 hours, not 24.

export const DAY_MS = 86_400_000;

/** Milliseconds of an ISO text; NaN for a missing or unparsable one. */
export function instantOf(iso: string | null | undefined): number {
  return iso ? Date.parse(iso) : Number.NaN;
}

/** The day the engine evaluates against: the current instant and its local day's bounds. */
export interface CareDay {
  nowMs: number;
  /** Local midnight that began today. */
  todayMs: number;
  /** Local midnight that ends today. */
  tomorrowMs: number;
}

function localMidnight(nowMs: number, dayOffset: number): number {
  const midnight = new Date(nowMs);
  midnight.setHours(0, 0, 0, 0);
  if (dayOffset !== 0) midnight.setDate(midnight.getDate() + dayOffset);
  return midnight.getTime();
}

export function careDayOf(nowMs: number): CareDay {
  return { nowMs, todayMs: localMidnight(nowMs, 0), tomorrowMs: localMidnight(nowMs, 1) };
}

/** Local midnight `days` calendar days after today's. */
export const midnightAfter = (day: CareDay, days: number): number => localMidnight(day.nowMs, days);

const pad = (value: number) => String(value).padStart(2, "0");

/** The local date as YYYY-MM-DD: what every computation that depends on the day is keyed on. */
export function localDayKey(nowMs: number): string {
  const date = new Date(nowMs);
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Local calendar days between today and the day an instant falls on (negative for the past). */
export function calendarDaysFrom(day: CareDay, ms: number): number {
  if (ms >= day.todayMs && ms < day.tomorrowMs) return 0;
  // The UTC offset of each instant, so a clock change in between does not shift the count.
  const local = (at: number) => at - new Date(at).getTimezoneOffset() * 60_000;
  return Math.floor(local(ms) / DAY_MS) - Math.floor(local(day.todayMs) / DAY_MS);
}

/** The instant falls on the care day's local date. */
export function isSameDay(iso: string | null | undefined, day: CareDay): boolean {
  const ms = instantOf(iso);
  return ms >= day.todayMs && ms < day.tomorrowMs;
}

/** A date falls due when its local day is today or earlier. */
export const fallsDue = (iso: string | null | undefined, day: CareDay): boolean =>
  instantOf(iso) < day.tomorrowMs;

/** Strictly before today's midnight. */
export const isOverdue = (iso: string | null | undefined, day: CareDay): boolean =>
  instantOf(iso) < day.todayMs;

/**
 * The later of two dates. A missing or unreadable second date never wins; an unreadable first
 * one gives way to any second one.
 */
export function laterOf(a: string | null, b: string | null): string | null {
  if (b === null) return a;
  if (a === null) return b;
  const bMs = Date.parse(b);
  if (Number.isNaN(bMs)) return a;
  const aMs = Date.parse(a);
  return Number.isNaN(aMs) || bMs > aMs ? b : a;
}

/** The date moved by `days` days of 24 hours; a missing or unreadable one stays as it is. */
export function shiftIso(iso: string | null, days: number): string | null {
  if (iso === null || days === 0) return iso;
  const ms = Date.parse(iso);
  return Number.isNaN(ms) ? iso : new Date(ms + days * DAY_MS).toISOString();
}
