import { describe, expect, it } from "vitest";
import {
  buildGrowthSeries,
  dormancyCardText,
  ENGLISH_SHADOW_TEXT as text,
  gradeAge,
  gradeAgeText,
  growthPlot,
  type GrowthSeriesLine,
} from "@features/shadow";

const NOW = Date.UTC(2026, 5, 15, 12);
const DAY_MS = 86_400_000;
const BOX = { width: 110, height: 60, pad: 5 };

const lineOf = (values: [string, number][]): GrowthSeriesLine => {
  const series = buildGrowthSeries(
    values.map(([capturedOn, heightCm]) => ({
      capturedOn,
      heightCm,
      leafCount: null,
      vitality: null,
    })),
  );
  if (!series.height) throw new Error("no series");
  return series.height;
};

const points = (path: string) =>
  path.split(" ").map((step) => step.slice(1).split(",").map(Number));

describe("the growth curves' drawing", () => {
  it("spaces the snapshots by the calendar, not by their order", () => {
    // Days 0, 1 and 10: the middle point sits a tenth of the way across, not halfway.
    const plot = growthPlot(
      lineOf([
        ["2026-01-01", 10],
        ["2026-01-02", 20],
        ["2026-01-11", 30],
      ]),
      BOX,
    );
    expect(points(plot.path)).toEqual([
      [5, 55],
      [15, 30],
      [105, 5],
    ]);
    expect([plot.min, plot.max]).toEqual([10, 30]);
  });

  it.each([
    [
      "a flat series sits in the middle",
      [
        ["2026-01-01", 7],
        ["2026-01-05", 7],
      ],
      [
        [5, 30],
        [105, 30],
      ],
    ],
    [
      "snapshots out of order are drawn in date order",
      [
        ["2026-01-05", 4],
        ["2026-01-01", 2],
      ],
      [
        [5, 55],
        [105, 5],
      ],
    ],
    [
      "two snapshots on one day stay on the chart",
      [
        ["2026-01-01", 1],
        ["2026-01-01", 3],
      ],
      [
        [5, 55],
        [5, 5],
      ],
    ],
  ] as const)("%s", (_name, values, expected) => {
    const plot = growthPlot(lineOf(values.map(([on, value]) => [on, value])), BOX);
    expect(points(plot.path)).toEqual(expected);
  });
});

describe("the resting card", () => {
  it.each([
    [
      "with a resume date",
      { resume: { season: "spring", daysUntil: 74 } },
      [" winter ", "autumn"],
      "Watering slowed · feeding paused · Resumes spring · 74d",
      "This species rests in winter · autumn. Watering slows and feeding pauses until it wakes.",
    ],
    [
      "resting all year, no seasons listed",
      { resume: null },
      null,
      "Watering slowed · feeding paused",
      "This species rests in —. Watering slows and feeding pauses until it wakes.",
    ],
  ])("%s", (_name, resting, seasons, line, body) => {
    const card = dormancyCardText(resting, seasons, text);
    expect(card).toEqual({ title: "Dormant", line, why: "Why care eased", body });
  });
});

describe("the grade age", () => {
  it.each([
    [0, "Graded today"],
    [13, "Graded 13d ago"],
    [14, "Graded 14d ago · Needs re-check"],
  ])("graded %i days ago reads %s", (days, expected) => {
    const at = new Date(NOW - days * DAY_MS - 1000).toISOString();
    expect(gradeAgeText(gradeAge(at, NOW), text)).toBe(expected);
  });

  it.each([null, "not a date"])("an unknown grading (%s) asks for a re-check", (at) =>
    expect(gradeAgeText(gradeAge(at, NOW), text)).toBe("Grade date unknown · Needs re-check"),
  );

  it("a grading in the future counts as today", () =>
    expect(gradeAgeText(gradeAge(new Date(NOW + DAY_MS).toISOString(), NOW), text)).toBe(
      "Graded today",
    ));
});
