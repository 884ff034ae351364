import { describe, expect, it } from "vitest";
import {
  bucketFor,
  CARE_WORDS,
  careDayOf,
  dueMeta,
  laterOf,
  localDayKey,
  shiftIso,
  type CareAction,
} from "@features/care";
import { inTimeZone, ms } from "./fixtures";

describe("localDayKey", () => {
  it.each([
    ["UTC", "2026-03-29"],
    ["America/New_York", "2026-03-29"],
    ["Europe/Berlin", "2026-03-30"],
    ["Pacific/Auckland", "2026-03-30"],
  ])("22:30 UTC on 29 March is the local date in %s", (zone, key) => {
    expect(inTimeZone(zone, () => localDayKey(ms("2026-03-29T22:30:00Z")))).toBe(key);
  });

  it("rolls at local midnight, not at UTC midnight", () => {
    inTimeZone("America/Los_Angeles", () => {
      expect(localDayKey(ms("2026-06-11T06:59:00Z"))).toBe("2026-06-10");
      expect(localDayKey(ms("2026-06-11T07:00:00Z"))).toBe("2026-06-11");
    });
  });
});

describe("careDayOf", () => {
  it.each([
    ["an ordinary day", "2026-06-10T10:00:00+02:00", 24],
    ["the spring change", "2026-03-29T10:00:00+02:00", 23],
    ["the autumn change", "2026-10-25T10:00:00+01:00", 25],
  ])("bounds %s by local midnights", (_, now, hours) => {
    inTimeZone("Europe/Berlin", () => {
      const day = careDayOf(ms(now));
      expect((day.tomorrowMs - day.todayMs) / 3_600_000).toBe(hours);
      expect(new Date(day.todayMs).getHours()).toBe(0);
    });
  });
});

describe("buckets and due texts around local midnight", () => {
  const cases: {
    case: string;
    zone: string;
    now: string;
    due: string;
    action: CareAction;
    bucket: string;
    meta: string;
  }[] = [
    {
      case: "noon UTC is still today at 23:30 UTC",
      zone: "UTC",
      now: "2026-06-10T23:30:00Z",
      due: "2026-06-10T12:00:00Z",
      action: "watering",
      bucket: "today",
      meta: "Due today",
    },
    {
      case: "the same instants in Berlin fall after local midnight: yesterday, overdue",
      zone: "Europe/Berlin",
      now: "2026-06-10T23:30:00Z",
      due: "2026-06-10T12:00:00Z",
      action: "watering",
      bucket: "overdue",
      meta: "Overdue 1d · urgent",
    },
    {
      case: "one minute before local midnight, tomorrow's care is a day away",
      zone: "America/Los_Angeles",
      now: "2026-06-10T23:59:00-07:00",
      due: "2026-06-11T08:00:00-07:00",
      action: "fertilizing",
      bucket: "thisWeek",
      meta: "Due in 1d",
    },
    {
      case: "two minutes later it is today's",
      zone: "America/Los_Angeles",
      now: "2026-06-11T00:01:00-07:00",
      due: "2026-06-11T08:00:00-07:00",
      action: "fertilizing",
      bucket: "today",
      meta: "Due today",
    },
    {
      case: "late on the 25-hour day of the autumn change is still today",
      zone: "Europe/Berlin",
      now: "2026-10-25T10:00:00+01:00",
      due: "2026-10-25T23:30:00+01:00",
      action: "watering",
      bucket: "today",
      meta: "Due today",
    },
    {
      case: "just after midnight following the 23-hour spring day is tomorrow",
      zone: "Europe/Berlin",
      now: "2026-03-29T10:00:00+02:00",
      due: "2026-03-30T00:30:00+02:00",
      action: "watering",
      bucket: "thisWeek",
      meta: "Due in 1d",
    },
    {
      case: "days late count calendar days across the spring change",
      zone: "Europe/Berlin",
      now: "2026-03-30T00:30:00+02:00",
      due: "2026-03-28T23:45:00+01:00",
      action: "mist",
      bucket: "overdue",
      meta: "Due 2d ago",
    },
    {
      // Santiago's clocks jump from 00:00 to 01:00: that day begins at one in the morning, and
      // the days before it still begin at midnight.
      case: "a day whose midnight the clock change skips counts back to real midnights",
      zone: "America/Santiago",
      now: "2026-09-06T12:00:00-03:00",
      due: "2026-08-22T00:41:00-04:00",
      action: "watering",
      bucket: "overdue",
      meta: "Overdue 15d · urgent",
    },
    {
      case: "and forward from such a day",
      zone: "America/Santiago",
      now: "2026-09-06T12:00:00-03:00",
      due: "2026-09-20T00:30:00-03:00",
      action: "fertilizing",
      bucket: "thisWeek",
      meta: "Due in 14d",
    },
  ];

  it.each(cases)("$case", ({ zone, now, due, action, bucket, meta }) => {
    inTimeZone(zone, () => {
      const day = careDayOf(ms(now));
      expect(bucketFor(due, day)).toBe(bucket);
      expect(dueMeta(due, action, day, CARE_WORDS.due)).toBe(meta);
    });
  });
});

describe("dueMeta", () => {
  const now = "2026-06-10T10:00:00Z";
  it.each([
    [null, "photo", "Photo check"],
    [null, "watering", "Schedule pending"],
    ["not a date", "photo", "Schedule pending"],
    ["2026-06-07T10:00:00Z", "watering", "Overdue 3d · urgent"],
    ["2026-06-07T10:00:00Z", "fertilizing", "Overdue 3d · urgent"],
    ["2026-06-07T10:00:00Z", "photo", "Due 3d ago"],
    ["2026-06-07T10:00:00Z", "rotate", "Due 3d ago"],
    ["2026-06-10T20:00:00Z", "photo", "Photo check · today"],
    ["2026-06-10T00:00:00Z", "mist", "Due today"],
    ["2026-06-14T09:00:00Z", "watering", "Due in 4d"],
  ] as const)("%s for %s reads %s", (due, action, text) => {
    inTimeZone("UTC", () => {
      expect(dueMeta(due, action, careDayOf(ms(now)), CARE_WORDS.due)).toBe(text);
    });
  });
});

describe("laterOf", () => {
  const early = "2026-06-01T00:00:00Z";
  const late = "2026-06-05T00:00:00Z";
  it.each([
    ["b missing", early, null, early],
    ["a missing", null, late, late],
    ["both missing", null, null, null],
    ["b unreadable", early, "soon", early],
    ["a unreadable", "soon", early, early],
    ["both unreadable", "soon", "later", "soon"],
    ["b later", early, late, late],
    ["a later", late, early, late],
    ["equal keeps a", early, "2026-06-01T02:00:00+02:00", early],
  ])("%s", (_, a, b, expected) => {
    expect(laterOf(a, b)).toBe(expected);
  });
});

describe("shiftIso", () => {
  it.each([
    ["a missing date stays missing", null, -1.5, null],
    [
      "zero days leaves the text alone",
      "2026-06-10T08:00:00+02:00",
      0,
      "2026-06-10T08:00:00+02:00",
    ],
    ["an unreadable date stays as it is", "tomorrow", 3, "tomorrow"],
    ["a day and a half earlier", "2026-06-10T12:00:00Z", -1.5, "2026-06-09T00:00:00.000Z"],
    ["three days later", "2026-06-10T12:00:00Z", 3, "2026-06-13T12:00:00.000Z"],
  ])("%s", (_, iso, days, expected) => {
    expect(shiftIso(iso, days)).toBe(expected);
  });
});
