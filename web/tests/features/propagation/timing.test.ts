import { describe, expect, it } from "vitest";
import { tEn } from "@core/i18n/english";
import { joinSeasons, normalizeSeasons } from "@features/propagation/seasons";
import { propagationTiming } from "@features/propagation/timing";
import { timingCopy } from "@features/propagation/timing-copy";

const t = (key: string) => tEn("sanctuary", key);
const inMonth = (month: number) => new Date(2026, month, 15, 12);

describe("normalizeSeasons and joinSeasons", () => {
  it("orders, folds fall into autumn and drops strangers", () => {
    expect(normalizeSeasons([" Winter", "fall", "monsoon", "spring", "autumn"])).toEqual([
      "spring",
      "autumn",
      "winter",
    ]);
    expect(normalizeSeasons(null)).toEqual([]);
  });

  it.each([
    [[], ""],
    [["spring"], "spring"],
    [["spring", "summer"], "spring and summer"],
    [["spring", "summer", "autumn"], "spring, summer and autumn"],
  ])("%j reads %s", (seasons, text) => {
    expect(joinSeasons(seasons, " and ")).toBe(text);
  });
});

describe("propagationTiming", () => {
  it.each([
    // seasons, method, hemisphere, month, in season, next season, months, source
    [["spring"], null, "southern", 6, false, "spring", 2, "species"],
    [["spring"], null, "northern", 3, true, null, null, "species"],
    [[], "division", "northern", 6, false, "spring", 8, "general"],
    [[], "cutting", "northern", 6, true, null, null, "general"],
    [[], null, "northern", 1, false, "spring", 1, "general"],
    [["Fall", "winter"], "leaf", "northern", 7, false, "autumn", 1, "species"],
    [["summer", "winter"], null, "northern", 9, false, "winter", 2, "species"],
    [[], "offset", "southern", 0, true, null, null, "general"],
  ] as const)(
    "%j %s %s month %i",
    (seasons, method, hemisphere, month, inSeason, season, months, source) => {
      const timing = propagationTiming({ seasons, method, hemisphere, now: inMonth(month) });
      expect(timing.inSeason).toBe(inSeason);
      expect(timing.source).toBe(source);
      expect(timing.next).toEqual(season === null ? null : { season, months });
    },
  );
});

describe("timingCopy", () => {
  it("says it is a good time with the species' seasons", () => {
    const timing = propagationTiming({
      seasons: ["spring", "summer"],
      method: "cutting",
      hemisphere: "northern",
      now: inMonth(4),
    });
    expect(timingCopy(timing, { hemisphereKnown: true, plantName: "Monty" }, t)).toEqual({
      eyebrow: "Timing · spring",
      title: "Good time to propagate",
      body: "It's spring. Monty propagates best in spring and summer.",
      hemisphereNote: null,
    });
  });

  it("names the next window and estimates without a known hemisphere", () => {
    const timing = propagationTiming({
      seasons: [],
      method: "division",
      hemisphere: "northern",
      now: inMonth(9),
    });
    const copy = timingCopy(timing, { hemisphereKnown: false, plantName: " " }, t);
    expect(copy.eyebrow).toBe("Timing · autumn (estimated)");
    expect(copy.title).toBe("Not the best time to propagate");
    expect(copy.body).toBe(
      "It's autumn. We have no season data for this species, so this uses the general rule: most plants root best in spring, while they are actively growing. The next window opens in spring, in about 5 months. Out of season, cuttings root slowly and fail more often; with warmth and a grow light you can still try.",
    );
    expect(copy.hemisphereNote).toMatch(/^We don't know your hemisphere yet/);
  });

  it("says next month when the window is one month away", () => {
    const timing = propagationTiming({
      seasons: ["spring"],
      method: null,
      hemisphere: "northern",
      now: inMonth(1),
    });
    expect(timingCopy(timing, { hemisphereKnown: true, plantName: null }, t).body).toBe(
      "It's winter. This plant propagates best in spring. The next window opens next month, in spring. Out of season, cuttings root slowly and fail more often; with warmth and a grow light you can still try.",
    );
  });
});
