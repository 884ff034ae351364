import { getDict } from "./english";
import { fillPlaceholder } from "./fill-template";

// Dates read the "en-US" way whatever the language.
export const FORMATTER_ACQUIRED_LONG = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  year: "numeric",
});
export const FORMATTER_TIMELINE = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  hour: "numeric",
  minute: "2-digit",
});
const FORMATTER_MONTH_YEAR = new Intl.DateTimeFormat("en-US", { month: "short", year: "numeric" });

const NO_DATE = "—";
const DAY_MS = 86_400_000;
const CALENDAR_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

export type DateInput = string | number | Date | null | undefined;

const ENGLISH_RELATIVE = getDict("plants").relative;

export type RelativeWords = Readonly<Record<keyof typeof ENGLISH_RELATIVE, string>>;

/**
 * A date, or null when there is none or it cannot be read. A bare calendar day
 * ("2026-03-05") is that day in local time: read as UTC midnight, as the Date
 * parser does, it would fall on the day before west of Greenwich.
 */
export function parseDate(value: DateInput): Date | null {
  if (value === null || value === undefined || value === "") return null;
  const day = typeof value === "string" ? CALENDAR_DAY.exec(value) : null;
  if (day) return localCalendarDay(Number(day[1]), Number(day[2]), Number(day[3]));
  const date = new Date(value instanceof Date ? value.getTime() : value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** The local day, or null for a day that does not exist (the Date constructor would roll it over). */
function localCalendarDay(year: number, month: number, day: number): Date | null {
  const date = new Date(year, month - 1, day);
  const exists =
    date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === day;
  return exists ? date : null;
}

function localMidnight(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/** Whole calendar days from today to the date; rounding absorbs days of 23 or 25 hours. */
function calendarDaysFromToday(date: Date): number {
  return Math.round((localMidnight(date) - localMidnight(new Date())) / DAY_MS);
}

/** Month and year, as in "Mar 2026". */
export function formatAcquired(value: DateInput): string {
  const date = parseDate(value);
  return date ? FORMATTER_MONTH_YEAR.format(date) : NO_DATE;
}

export function formatRelativeShort(
  value: DateInput,
  words: RelativeWords = ENGLISH_RELATIVE,
): string {
  const date = parseDate(value);
  if (!date) return NO_DATE;
  const days = calendarDaysFromToday(date);
  if (days === 0) return words.today;
  if (days === 1) return words.tomorrow;
  if (days === -1) return words.yesterday;
  return fillPlaceholder(days > 1 ? words.inDays : words.daysAgo, "n", Math.abs(days));
}

/** As in "Mar 5, 2026 · yesterday". */
export function formatRelativeLong(
  value: DateInput,
  words: RelativeWords = ENGLISH_RELATIVE,
): string {
  const date = parseDate(value);
  if (!date) return NO_DATE;
  return `${FORMATTER_ACQUIRED_LONG.format(date)} · ${formatRelativeShort(date, words)}`;
}
