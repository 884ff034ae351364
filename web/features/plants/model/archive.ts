import { fillPlaceholder } from "@core/i18n/fill-template";
import { SPECIMEN_WORDS, type SpecimenWords } from "./words";

/** How long the backend keeps an archived specimen before it deletes it. */
export const ARCHIVE_RETENTION_DAYS = 30;

const DAY_MS = 86_400_000;

/** Whole days left before the backend deletes an archived specimen; never below 0. */
export function daysUntilPurge(
  archivedAt: string | null | undefined,
  nowMs: number = Date.now(),
): number {
  const archivedMs = archivedAt ? Date.parse(archivedAt) : Number.NaN;
  if (Number.isNaN(archivedMs)) return ARCHIVE_RETENTION_DAYS;
  const daysSince = Math.floor((nowMs - archivedMs) / DAY_MS);
  return Math.max(0, ARCHIVE_RETENTION_DAYS - daysSince);
}

export function archiveCountdown(
  archivedAt: string | null | undefined,
  nowMs: number = Date.now(),
  words: SpecimenWords["archive"] = SPECIMEN_WORDS.archive,
): string {
  const days = daysUntilPurge(archivedAt, nowMs);
  if (days <= 0) return words.today;
  if (days === 1) return words.tomorrow;
  return fillPlaceholder(words.inDays, "days", days);
}
