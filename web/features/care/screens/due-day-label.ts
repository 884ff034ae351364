import { calendarDaysFrom, careDayOf, instantOf } from "../engine/dates";

// Within this many days of today a weekday names the day unambiguously.
const WEEKDAY_SPAN_DAYS = 6;

/** The day an overdue row was due: its weekday when near, else day and month. */
export function dueDayLabel(dueIso: string | null, nowMs: number, locale: string): string | null {
  const dueMs = instantOf(dueIso);
  if (Number.isNaN(dueMs)) return null;
  const days = Math.abs(calendarDaysFrom(careDayOf(nowMs), dueMs));
  const format: Intl.DateTimeFormatOptions =
    days <= WEEKDAY_SPAN_DAYS ? { weekday: "short" } : { day: "numeric", month: "short" };
  return new Intl.DateTimeFormat(locale, format).format(dueMs);
}
