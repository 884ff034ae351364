import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { getDict } from "@core/i18n/english";

// Local time decides what "today" is; the zone is fixed before any date code
// loads, and one with daylight saving (2026-03-08 and 2026-11-01) is chosen so
// that days of 23 and 25 hours are crossed.
const previousZone = process.env.TZ;
process.env.TZ = "America/New_York";
const dates = await import("@core/i18n/dates");
const numbers = await import("@core/i18n/numbers");
const temperature = await import("@core/i18n/temperature");
const labels = await import("@core/i18n/labels");
const units = await import("@core/i18n/units");

afterAll(() => {
  if (previousZone === undefined) delete process.env.TZ;
  else process.env.TZ = previousZone;
});

const GERMAN_RELATIVE = {
  today: "heute",
  tomorrow: "morgen",
  yesterday: "gestern",
  inDays: "in {n} T.",
  daysAgo: "vor {n} T.",
};

describe("formatRelativeShort", () => {
  afterEach(() => vi.useRealTimers());

  it.each<[string, string, string | null | undefined, string]>([
    [
      "late yesterday evening, evaluated early this morning",
      "2026-06-10T00:30:00",
      "2026-06-09T23:45:00",
      "yesterday",
    ],
    ["the same instant", "2026-06-10T12:00:00", "2026-06-10T12:00:00", "today"],
    ["just before midnight tonight", "2026-06-10T00:01:00", "2026-06-10T23:59:00", "today"],
    [
      "early tomorrow, evaluated late tonight",
      "2026-06-10T23:50:00",
      "2026-06-11T00:10:00",
      "tomorrow",
    ],
    [
      "an instant given in UTC that is yesterday here",
      "2026-06-10T08:00:00",
      "2026-06-10T02:00:00Z",
      "yesterday",
    ],
    ["a calendar day read as a local day", "2026-06-10T08:00:00", "2026-06-10", "today"],
    ["a calendar day tomorrow", "2026-06-10T23:00:00", "2026-06-11", "tomorrow"],
    ["in three days", "2026-06-10T12:00:00", "2026-06-13T01:00:00", "in 3d"],
    ["twelve days ago", "2026-06-10T12:00:00", "2026-05-29T22:00:00", "12d ago"],
    [
      "across the spring change (23-hour day)",
      "2026-03-08T00:30:00",
      "2026-03-09T00:15:00",
      "tomorrow",
    ],
    [
      "across the autumn change (25-hour day)",
      "2026-11-02T00:30:00",
      "2026-10-31T23:30:00",
      "2d ago",
    ],
    ["across a year end", "2026-12-31T23:00:00", "2027-01-02T00:00:00", "in 2d"],
    ["no value", "2026-06-10T12:00:00", null, "—"],
    ["an empty text", "2026-06-10T12:00:00", "", "—"],
    ["an unparsable text", "2026-06-10T12:00:00", "next Tuesday", "—"],
    ["an impossible calendar day", "2026-06-10T12:00:00", "2026-13-45", "—"],
    ["the 30th of February", "2026-06-10T12:00:00", "2026-02-30", "—"],
  ])("%s", (_, now, value, expected) => {
    vi.useFakeTimers({ now: new Date(now) });
    expect(dates.formatRelativeShort(value)).toBe(expected);
  });

  it.each<[string, string]>([
    ["2026-06-10", "heute"],
    ["2026-06-09", "gestern"],
    ["2026-06-11", "morgen"],
    ["2026-06-15", "in 5 T."],
    ["2026-06-01", "vor 9 T."],
  ])("uses the caller's words: %s → %s", (value, expected) => {
    vi.useFakeTimers({ now: new Date("2026-06-10T09:00:00") });
    expect(dates.formatRelativeShort(value, GERMAN_RELATIVE)).toBe(expected);
  });
});

describe("formatRelativeLong and formatAcquired", () => {
  beforeAll(() => vi.useFakeTimers({ now: new Date("2026-03-06T07:00:00") }));
  afterAll(() => vi.useRealTimers());

  it.each<[string | number | Date | null, string, string]>([
    ["2026-03-05T21:30:00", "Mar 5, 2026 · yesterday", "Mar 2026"],
    ["2026-03-01", "Mar 1, 2026 · 5d ago", "Mar 2026"],
    ["2026-03-01T03:00:00Z", "Feb 28, 2026 · 6d ago", "Feb 2026"],
    [new Date(2025, 11, 24, 18), "Dec 24, 2025 · 72d ago", "Dec 2025"],
    [Date.UTC(2026, 2, 9, 12), "Mar 9, 2026 · in 3d", "Mar 2026"],
    [null, "—", "—"],
    ["not a date", "—", "—"],
  ])("%j → %j and %j", (value, long, acquired) => {
    expect(dates.formatRelativeLong(value)).toBe(long);
    expect(dates.formatAcquired(value)).toBe(acquired);
  });

  it("formats timeline stamps with the hour and two-digit minutes", () => {
    expect(dates.FORMATTER_TIMELINE.format(new Date(2026, 2, 5, 14, 7))).toBe("Mar 5, 2:07 PM");
  });
});

describe("round1 and formatPotSize", () => {
  it.each([
    [1.25, 1.3],
    [1.15, 1.2],
    [2.45, 2.5],
    [1.04, 1],
    [-1.25, -1.2],
    [12, 12],
    [1e21, 1e21],
    [1e-7, 0],
  ])("round1(%d) → %d", (x, expected) => {
    expect(numbers.round1(x)).toBe(expected);
  });

  it.each<[number | null | undefined, number | null | undefined, string | null]>([
    [12.4, null, "⌀ 12 cm"],
    [null, 1.25, "1.3 L"],
    [12.5, 1.25, "⌀ 13 cm · 1.3 L"],
    [0, 0, "⌀ 0 cm · 0 L"],
    [null, null, null],
    [undefined, Number.NaN, null],
  ])("formatPotSize(%j, %j) → %j", (diameter, volume, expected) => {
    expect(numbers.formatPotSize(diameter, volume)).toBe(expected);
  });

  it("takes the caller's unit words", () => {
    expect(numbers.formatPotSize(20, 3, { centimetre: "厘米", litre: "升" })).toBe(
      "⌀ 20 厘米 · 3 升",
    );
  });
});

describe("temperatures", () => {
  it.each([
    [0, 32],
    [100, 212],
    [-40, -40],
    [21.5, 71],
    [37, 99],
  ])("cToF(%d) → %d", (c, f) => {
    expect(temperature.cToF(c)).toBe(f);
  });

  it.each([
    [32, 0],
    [212, 100],
    [-40, -40],
    [70, 21],
    [71, 22],
  ])("fToC(%d) → %d", (f, c) => {
    expect(temperature.fToC(f)).toBe(c);
  });

  it.each<[number | null, string | null, string]>([
    [21, "metric", "21°C"],
    [21, "imperial", "70°F"],
    [21.5, null, "21.5°C"],
    [21, "Imperial", "21°C"],
    [null, "imperial", "Not specified"],
    [Number.NaN, "metric", "Not specified"],
  ])("formatTemperature(%j, %j) → %j", (c, system, expected) => {
    expect(temperature.formatTemperature(c, system)).toBe(expected);
  });

  it.each<[number | null, number | null, string | null, string]>([
    [18, 24, "metric", "18° - 24°C"],
    [18, 24, "imperial", "64° - 75°F"],
    [-5, 3, "kelvin", "-5° - 3°C"],
    [18, null, "metric", "Not specified"],
    [null, 24, "imperial", "Not specified"],
  ])("formatTemperatureRange(%j, %j, %j) → %j", (low, high, system, expected) => {
    expect(temperature.formatTemperatureRange(low, high, system)).toBe(expected);
  });

  it("takes the caller's word for a missing value", () => {
    expect(temperature.formatTemperature(undefined, "metric", "Nicht angegeben")).toBe(
      "Nicht angegeben",
    );
  });
});

describe("labels", () => {
  it.each([
    ["hello world", "Hello World"],
    ["SNAKE_case_words", "Snake Case Words"],
    ["  spaced   out_ ", "Spaced Out"],
    ["", ""],
    ["fiddle-leaf fig", "Fiddle-leaf Fig"],
  ])("titleCase(%j) → %j", (text, expected) => {
    expect(labels.titleCase(text)).toBe(expected);
  });

  it.each([
    ["water", "Hydrated"],
    ["watering", "Hydrated"],
    ["fertilize", "Nourished"],
    ["fertilizing", "Nourished"],
    ["photo", "Progress photo"],
    ["rotate", "Rotated"],
    ["rotation", "Rotated"],
    ["mist", "Misted"],
    ["repot", "Repotted"],
    ["repotting", "Repotted"],
    ["prune", "Pruned"],
    ["pruning", "Pruned"],
    ["diagnostic", "Diagnosis"],
    ["soil_check", "Soil_check"],
    ["constructor", "Constructor"],
    ["", ""],
  ])("labelForAction(%j) → %j", (action, expected) => {
    expect(labels.labelForAction(action)).toBe(expected);
  });

  it.each([
    ["heatwave", "Heatwave warning"],
    ["frost", "Frost warning"],
    ["high_wind_gust", "High wind gust"],
    ["drought", "Drought"],
  ])("journalAlertLabel(%j) → %j", (type, expected) => {
    expect(labels.journalAlertLabel(type)).toBe(expected);
  });

  it("uses the caller's words", () => {
    const words = { ...getDict("plants").careActions, hydrated: "Gegossen" };
    expect(labels.labelForAction("watering", words)).toBe("Gegossen");
    expect(labels.journalAlertLabel("frost", { heatwave: "Hitze", frost: "Frost!" })).toBe(
      "Frost!",
    );
  });
});

describe("units", () => {
  it.each<[unknown, string | null]>([
    ["metric", "metric"],
    ["imperial", "imperial"],
    ["Imperial", null],
    ["", null],
    [null, null],
    [1, null],
  ])("asUnits(%j) → %j", (value, expected) => {
    expect(units.asUnits(value)).toBe(expected);
  });

  it.each([
    ["en", "imperial"],
    ["de", "metric"],
    ["ja", "metric"],
  ] as const)("unitsForLang(%s) → %s", (lang, expected) => {
    expect(units.unitsForLang(lang)).toBe(expected);
  });
});
