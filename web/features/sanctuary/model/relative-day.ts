import { fillTemplate } from "@core/i18n/fill-template";
import type { SanctuaryLabels } from "./labels";

const DAY_MS = 86_400_000;

const localMidnight = (ms: number) => new Date(ms).setHours(0, 0, 0, 0);

/** Whole local days from today to the date (negative in the past); null when unreadable. */
export function relativeDays(iso: string | null | undefined, nowMs: number): number | null {
  const ms = iso ? Date.parse(iso) : Number.NaN;
  if (Number.isNaN(ms)) return null;
  // Rounded, because a day that holds a clock change is an hour shorter or longer.
  return Math.round((localMidnight(ms) - localMidnight(nowMs)) / DAY_MS);
}

/** A day difference in words: "today", "tomorrow", "in 3d", "2d ago"… */
export function relativeDayWord(days: number | null, labels: SanctuaryLabels["relative"]): string {
  if (days === null) return labels.missing;
  if (days === 0) return labels.today;
  if (days === 1) return labels.tomorrow;
  if (days === -1) return labels.yesterday;
  return days > 1
    ? fillTemplate(labels.inDays, { n: days })
    : fillTemplate(labels.daysAgo, { n: -days });
}

export function formatRelativeShort(
  iso: string | null | undefined,
  labels: SanctuaryLabels["relative"],
  nowMs: number = Date.now(),
): string {
  return relativeDayWord(relativeDays(iso, nowMs), labels);
}
