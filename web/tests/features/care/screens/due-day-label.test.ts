import { describe, expect, it } from "vitest";
import { dueDayLabel } from "@features/care/screens/due-day-label";
import { ms, timeZoneForFile } from "../fixtures";

timeZoneForFile("Europe/Berlin");

// A Thursday.
const NOW = ms("2026-03-12T10:00:00+01:00");

describe("dueDayLabel", () => {
  it.each([
    ["2026-03-11T08:00:00+01:00", "en", "Wed"],
    ["2026-03-06T23:00:00+01:00", "en", "Fri"],
    ["2026-03-05T23:00:00+01:00", "en", "Mar 5"],
    ["2026-03-05T23:00:00+01:00", "de", "5. März"],
  ])("%s in %s → %s", (due, locale, label) => {
    expect(dueDayLabel(due, NOW, locale)).toBe(label);
  });

  it.each([null, "soon"])("%j has no day", (due) => {
    expect(dueDayLabel(due, NOW, "en")).toBeNull();
  });
});
