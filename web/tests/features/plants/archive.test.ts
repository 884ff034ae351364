import { describe, expect, it } from "vitest";
import { archiveCountdown, daysUntilPurge } from "@features/plants";

const NOW = Date.parse("2026-06-30T12:00:00.000Z");
const HOUR = 3_600_000;
const ago = (hours: number) => new Date(NOW - hours * HOUR).toISOString();

describe("archive countdown", () => {
  it.each([
    ["just archived", ago(0), 30, "Auto-deletes in 30 days"],
    ["28 days ago", ago(28 * 24), 2, "Auto-deletes in 2 days"],
    ["29 days and 23 hours ago", ago(29 * 24 + 23), 1, "Auto-deletes tomorrow"],
    ["30 days ago", ago(30 * 24), 0, "Auto-deletes today"],
    ["long overdue", ago(45 * 24), 0, "Auto-deletes today"],
    ["an invalid time", "yesterday", 30, "Auto-deletes in 30 days"],
    ["no time", null, 30, "Auto-deletes in 30 days"],
  ])("%s", (_, archivedAt, days, text) => {
    expect(daysUntilPurge(archivedAt, NOW)).toBe(days);
    expect(archiveCountdown(archivedAt, NOW)).toBe(text);
  });

  it("speaks the caller's language", () => {
    const words = { today: "heute", tomorrow: "morgen", inDays: "in {days} Tagen" };
    expect(archiveCountdown(ago(24), NOW, words)).toBe("in 29 Tagen");
  });
});
