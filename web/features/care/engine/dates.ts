// Dates as the engine reads them. Due dates arrive as ISO texts from several writers; one that does
// not parse counts as missing everywhere. "Today" is the user's local calendar day, so its bounds
// come from the calendar: a day across a clock change is 23 or 25 hours, not 24.

export const DAY_MS = 86_400_000;

// Reading and writing date texts is most of the engine's work, and every derivation meets the
// same texts again (the model's dates, the ledger's times, the due dates it hands out): the
// badge, the tray, the care screen and the brief each derive from the same rows. Both directions
// are remembered, within a bound, so a collection of thousands stays well within a frame.
const MEMO_LIMIT = 200_000;
const parsedTexts = new Map<string, number>();
const writtenInstants = new Map<number, string>();

function remember<K, V>(memo: Map<K, V>, key: K, value: V): V {
  if (memo.size >= MEMO_LIMIT) memo.clear();
  memo.set(key, value);
  return value;
}

/** Milliseconds of an ISO text; NaN for a missing or unparsable one. */
export function instantOf(iso: string | null | undefined): number {
  if (!iso) return Number.NaN;
  return parsedTexts.get(iso) ?? remember(parsedTexts, iso, Date.parse(iso));
}

/** The day the engine evaluates against: the current instant and its local day's bounds. */
export interface CareDay {
  nowMs: number;
  /** Local midnight that began today. */
  todayMs: number;
  /** Local midnight that ends today. */
  tomorrowMs: number;
}

// The date moves first: where a clock change skips midnight, the day begins at the first hour
// it has, and moving from that hour would carry it into days that do have a midnight.
function localMidnight(nowMs: number, dayOffset: number): number {
  const midnight = new Date(nowMs);
  if (dayOffset !== 0) midnight.setDate(midnight.getDate() + dayOffset);
  midnight.setHours(0, 0, 0, 0);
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
  // A guess by 24-hour days, put right against the local midnights around it: a clock change
  // moves a midnight by an hour at most, so the guess is never more than one day out.
  const guess = Math.floor((ms - day.todayMs) / DAY_MS);
  if (ms < midnightOf(day, guess)) return guess - 1;
  return ms >= midnightOf(day, guess + 1) ? guess + 1 : guess;
}

// The midnights a derivation compares against, for the today they were worked out from.
let midnights = { todayMs: Number.NaN, byOffset: new Map<number, number>() };

function midnightOf(day: CareDay, offset: number): number {
  if (offset === 0) return day.todayMs;
  if (midnights.todayMs !== day.todayMs) midnights = { todayMs: day.todayMs, byOffset: new Map() };
  let midnight = midnights.byOffset.get(offset);
  if (midnight === undefined) {
    midnight = localMidnight(day.todayMs, offset);
    midnights.byOffset.set(offset, midnight);
  }
  return midnight;
}

// The engine works on milliseconds, NaN standing for a missing or unreadable date, and turns a
// date back into text only for what it hands out: parsing each text once per derivation keeps a
// large collection within a frame.

/** The instant falls on the care day's local date. */
export const isOnDay = (ms: number, day: CareDay): boolean =>
  ms >= day.todayMs && ms < day.tomorrowMs;

export const isSameDay = (iso: string | null | undefined, day: CareDay): boolean =>
  isOnDay(instantOf(iso), day);

/** Strictly before today's midnight. */
export const isOverdue = (iso: string | null | undefined, day: CareDay): boolean =>
  instantOf(iso) < day.todayMs;

/** A date falls due when its local day is today or earlier; no date never does. */
export const fallsDue = (ms: number, day: CareDay): boolean => ms < day.tomorrowMs;

/** The later of two instants; a missing second one never wins, a missing first gives way. */
export const laterMs = (a: number, b: number): number =>
  Number.isNaN(b) ? a : Number.isNaN(a) || b > a ? b : a;

/** The instant as ISO text, or null for none. */
export function isoOf(ms: number): string | null {
  if (Number.isNaN(ms)) return null;
  return writtenInstants.get(ms) ?? remember(writtenInstants, ms, new Date(ms).toISOString());
}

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
