import { describe, expect, it } from "vitest";
import {
  buildDormancyView,
  currentSeason,
  dormancyResumeInfo,
  isDormantNow,
  normalizeDormantSeasons,
} from "@features/care";
import { ms } from "./fixtures";

describe("currentSeason and isDormantNow", () => {
  it.each([
    ["2026-07-15T12:00:00Z", "northern", "summer"],
    ["2026-07-15T12:00:00Z", "southern", "winter"],
    ["2026-03-01T00:00:00Z", "northern", "spring"],
    ["2026-02-28T23:59:00Z", "northern", "winter"],
    ["2026-12-01T00:00:00Z", "southern", "summer"],
    ["2026-10-10T00:00:00Z", "southern", "spring"],
  ] as const)("%s in the %s hemisphere is %s", (now, hemisphere, season) => {
    expect(currentSeason(hemisphere, ms(now))).toBe(season);
    expect(isDormantNow([season], hemisphere, ms(now))).toBe(true);
  });

  it("reads the season from the UTC month, whatever the local one", () => {
    // 1 March 00:30 in Berlin is still February in UTC.
    expect(currentSeason("northern", ms("2026-03-01T00:30:00+01:00"))).toBe("winter");
  });

  it("normalises season names", () => {
    expect(normalizeDormantSeasons([" Fall", "WINTER", "autumn", "monsoon", ""])).toEqual([
      "autumn",
      "winter",
    ]);
    expect(isDormantNow(["Fall "], "northern", ms("2026-10-10T00:00:00Z"))).toBe(true);
  });
});

describe("dormancyResumeInfo", () => {
  it.each([
    [
      "southern winter rest in July wakes on 1 September",
      ["winter"],
      "southern",
      "2026-07-15T12:00:00Z",
      "spring",
      "2026-09-01T00:00:00.000Z",
      48,
    ],
    [
      "northern winter rest in December wakes next March",
      ["winter"],
      "northern",
      "2026-12-10T00:00:00Z",
      "spring",
      "2027-03-01T00:00:00.000Z",
      81,
    ],
    [
      "northern winter rest in January wakes this March",
      ["winter"],
      "northern",
      "2027-01-10T00:00:00Z",
      "spring",
      "2027-03-01T00:00:00.000Z",
      50,
    ],
    [
      "resting through autumn and winter from October skips to spring",
      ["autumn", "winter"],
      "northern",
      "2026-10-10T00:00:00Z",
      "spring",
      "2027-03-01T00:00:00.000Z",
      142,
    ],
    [
      "southern summer rest in December wakes in autumn, 1 March",
      ["summer"],
      "southern",
      "2026-12-20T00:00:00Z",
      "autumn",
      "2027-03-01T00:00:00.000Z",
      71,
    ],
  ] as const)("%s", (_, seasons, hemisphere, now, season, at, days) => {
    expect(dormancyResumeInfo(seasons, hemisphere, ms(now))).toEqual({
      season,
      at,
      daysUntil: days,
    });
  });

  it("a plant that rests all year never resumes", () => {
    expect(
      dormancyResumeInfo(["spring", "summer", "autumn", "winter"], "northern", ms("2026-07-01")),
    ).toBeNull();
  });
});

describe("buildDormancyView", () => {
  const july = ms("2026-07-15T12:00:00Z");
  it("shows rest only with seasonal care on and the plant resting now", () => {
    expect(buildDormancyView(["winter"], "southern", false, july)).toBeNull();
    expect(buildDormancyView(["winter"], "northern", true, july)).toBeNull();
    expect(buildDormancyView(["winter"], "southern", true, july)).toMatchObject({
      season: "winter",
      resume: { season: "spring" },
    });
  });
});
