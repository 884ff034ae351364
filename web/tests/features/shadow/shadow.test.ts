import { describe, expect, it } from "vitest";
import {
  buildJournalEntries,
  buildLineage,
  classifyCalibrateError,
  deriveEcosystemVitality,
  diagnosticReadings,
  ENGLISH_SHADOW_TEXT as text,
  gradeAge,
  landscapeRows,
  nowSummaryLine,
  shadowSummaryRows,
  npkRatio,
  rationaleView,
  shadowForesight,
  statusWord,
  truncateNote,
  vitalityBand,
  vitalityTrend,
  withLiveVitality,
  type LineageNode,
  type SnapshotPoint,
  type SummaryInput,
} from "@features/shadow";
import { CalibrateHttpError } from "@features/plants";

const NOW = new Date(2026, 5, 15, 12).getTime();

describe("vitality bands", () => {
  it.each([
    [0, "critical"],
    [39.9, "critical"],
    [40, "watch"],
    [69, "watch"],
    [70, "optimal"],
  ])("%s is %s", (score, band) => expect(vitalityBand(score)).toBe(band));

  it("averages only the scored specimens", () => {
    expect(
      deriveEcosystemVitality([
        { vitality_score: 50 },
        { vitality_score: null },
        { vitality_score: 75 },
      ]),
    ).toBe(63);
    expect(deriveEcosystemVitality([{ vitality_score: null }])).toBeNull();
  });
});

describe("notes and words", () => {
  it("cuts a long note at the last space before 80 characters", () => {
    const note = `${"word ".repeat(20)}end`;
    expect(truncateNote(note)).toBe(`${"word ".repeat(16).trimEnd()}…`);
    expect(truncateNote("short")).toBe("short");
  });

  it.each([
    ["diseased", "Needs care"],
    ["critically_dry soil", "Critically Dry Soil"],
    ["Thirsty", "Thirsty"],
  ])("%s reads %s", (word, shown) => expect(statusWord(word)).toBe(shown));
});

const points = (values: number[]): SnapshotPoint[] =>
  values.map((vitality, index) => ({
    capturedOn: `2026-06-${String(index + 1).padStart(2, "0")}`,
    heightCm: null,
    leafCount: null,
    vitality,
  }));

describe("the vitality trend", () => {
  const fourteen = points([...Array(7).fill(60), ...Array(7).fill(65)]);

  it("14 values whose last 7 average 5 above the 7 before improve by 5", () => {
    expect(vitalityTrend(fourteen)).toMatchObject({
      direction: "improving",
      delta: 5,
      average: 65,
    });
  });

  it("a live score 12 below the recent mean withdraws the direction", () => {
    expect(vitalityTrend(fourteen, { live: 53 })).toMatchObject({
      direction: null,
      delta: null,
      liveGap: "below",
    });
  });

  it("a small difference is steady, and fewer than 14 values give no direction", () => {
    expect(vitalityTrend(points([...Array(7).fill(60), ...Array(7).fill(61)]))?.direction).toBe(
      "steady",
    );
    expect(vitalityTrend(points([60, 70]))?.direction).toBeNull();
    expect(vitalityTrend([])).toBeNull();
  });

  it("puts the live score on today's point, or appends one", () => {
    expect(withLiveVitality(points([50]), 80, "2026-06-01")[0]?.vitality).toBe(80);
    expect(withLiveVitality(points([50]), 80, "2026-06-02")).toHaveLength(2);
    expect(withLiveVitality(points([50]), null, "2026-06-02")).toHaveLength(1);
  });
});

describe("the schedule rationale", () => {
  const rationale = (correctionFactor: number | null, source = "model") =>
    shadowForesight({
      depletion_source: source,
      daily_depletion_percentage: 8.25,
      depletion_correction_factor: correctionFactor,
      watering_confidence: 0.734,
      observed_depletion: { ratePerDay: 8, sampleCount: 6, spanHours: 70.4 },
    })?.rationale;

  it.each([
    [1.04, null],
    [
      1.5,
      "Learned from its own history: this plant dries about 1.5× faster than its species baseline.",
    ],
    [
      0.5,
      "Learned from its own history: this plant dries about 2.0× slower than its species baseline.",
    ],
  ])("a correction factor of %s", (factor, sentence) => {
    const view = rationaleView(rationale(factor)!, text);
    expect(view.learned).toBe(sentence);
    expect(view.confidence).toBe("73% fresh");
    expect(view.rate).toBe("8.3%/day");
  });

  it("measured sources speak of confidence and their own evidence", () => {
    const view = rationaleView(rationale(1.5, "manual")!, text);
    expect(view.learned).toBeNull();
    expect(view.confidence).toBe("73% confidence");
    expect(view.evidence).toBe(
      "From your own soil checks: 6 readings over 70h. Hand readings count for a little less than a probe's.",
    );
  });

  it("an unknown source has no rationale, and an empty shadow no foresight", () => {
    expect(rationale(1, "guess") ?? null).toBeNull();
    expect(shadowForesight({ last_calibrated_at: "2026-06-01T00:00:00Z" })).toBeNull();
    expect(shadowForesight(null)).toBeNull();
  });
});

describe("diagnostic read-outs", () => {
  it.each([
    [0.82, 82],
    [82, 82],
  ])("a confidence score of %s shows %s %%", (score, pct) => {
    expect(
      diagnosticReadings({ diagnosis: { confidence_score: score } }, null, NOW)?.confidence,
    ).toBe(pct);
  });

  it("lists a contagious pest first and drops interventions already given as an action", () => {
    const readings = diagnosticReadings(
      {
        disease_info: { likely_diseases: ["Root rot"], immediate_actions: "Cut back watering." },
        pest_info: { type: "Spider mites", is_contagious: true, treatment: "Isolate it" },
        diagnosis: { technical_interventions: ["cut back watering", "Raise humidity"] },
        health_trend: { observation: "Recovering" },
      },
      null,
      NOW,
    );
    expect(readings?.findings.map((finding) => finding.kind)).toEqual(["pest", "disease"]);
    expect(readings?.interventions).toEqual(["Raise humidity"]);
    expect(readings?.narrative).toBeNull();
  });

  it("grades go stale after 14 days or when unknown", () => {
    expect(gradeAge(new Date(NOW - 14 * 86_400_000).toISOString(), NOW)).toEqual({
      days: 14,
      stale: true,
    });
    expect(gradeAge(null, NOW)).toEqual({ days: null, stale: true });
  });
});

describe("recalibration errors", () => {
  it.each([
    [new TypeError("Failed to fetch"), "network"],
    [new CalibrateHttpError(401, "Invalid token"), "not_signed_in"],
    [new CalibrateHttpError(503, "busy"), "server"],
    [new CalibrateHttpError(404, "Specimen not found"), "unknown"],
    [new Error("Missing Authorization header"), "not_signed_in"],
    [new Error("calibrate-specimen 502"), "server"],
    [new Error("calibrate-specimen 403"), "unknown"],
    [new Error("Forbidden"), "unknown"],
    [new Error("something odd"), "server"],
  ])("%s is %s", (failure, code) => expect(classifyCalibrateError(failure)).toBe(code));
});

describe("the summary line", () => {
  // Relative days are counted from the real today.
  const NOW = Date.now();
  const none = { watering: false, fertilizing: false, photo: false, rotate: false, mist: false };
  const dates = { watering: null, fertilizing: null, photo: null, rotate: null, mist: null };
  it("says what is due, else what comes next", () => {
    expect(
      nowSummaryLine(
        {
          archived: false,
          due: { ...none, watering: true, mist: true },
          dueDates: dates,
          heldUntil: {},
          nowMs: NOW,
        },
        text,
      ),
    ).toBe("Due now · water, mist");
    expect(
      nowSummaryLine(
        {
          archived: false,
          due: none,
          dueDates: { ...dates, fertilizing: new Date(NOW + 3 * 86_400_000).toISOString() },
          heldUntil: { watering: new Date(NOW + 86_400_000).toISOString() },
          nowMs: NOW,
        },
        text,
      ),
    ).toBe("Nothing due · next water tomorrow");
    expect(
      nowSummaryLine(
        { archived: true, due: none, dueDates: dates, heldUntil: {}, nowMs: NOW },
        text,
      ),
    ).toBe("Archived · no care is scheduled");
  });

  it.each([
    ["Balanced 10-10-10 liquid", "10-10-10"],
    ["NPK 3:1/2", "3-1-2"],
    ["no ratio", null],
  ])("finds the ratio in %s", (info, ratio) => expect(npkRatio(info)).toBe(ratio));
});

describe("the journal", () => {
  it("merges care and alerts newest first, at most 20, removable only for everyday care", () => {
    const logs = Array.from({ length: 19 }, (_, index) => ({
      id: `log-${index}`,
      action_type: index === 0 ? "repot" : "water",
      created_at: new Date(NOW - index * 3_600_000).toISOString(),
    }));
    const alerts = [
      {
        id: "a",
        type: "frost",
        title: null,
        message: null,
        severity: null,
        created_at: new Date(NOW + 1).toISOString(),
      },
      {
        id: "b",
        type: "heatwave",
        title: null,
        message: null,
        severity: null,
        created_at: "never",
      },
      {
        id: "c",
        type: "frost",
        title: null,
        message: null,
        severity: null,
        created_at: new Date(NOW - 99 * 3_600_000).toISOString(),
      },
    ];
    const entries = buildJournalEntries(logs, alerts);
    expect(entries).toHaveLength(20);
    expect(entries[0]?.id).toBe("a");
    expect(entries.map((entry) => entry.id)).not.toContain("c");
    expect(entries[1]).toMatchObject({ id: "log-0", deletable: false });
    expect(entries[2]).toMatchObject({ id: "log-1", deletable: true });
  });
});

const node = (id: string, parentId: string | null, outcome: string | null = null): LineageNode => ({
  id,
  parentId,
  name: id,
  species: null,
  vitality: null,
  image: null,
  method: null,
  outcome,
});

describe("the lineage", () => {
  it("lists ancestors oldest first and the cuttings", () => {
    const lineage = buildLineage(
      [node("a", null), node("b", "a"), node("c", "b"), node("d", "b")],
      "b",
    );
    expect(lineage.ancestors.map((entry) => entry.id)).toEqual(["a"]);
    expect(lineage.children.map((entry) => entry.id)).toEqual(["c", "d"]);
  });

  it("a loop lists the other plant once and stops", () => {
    const lineage = buildLineage([node("a", "b"), node("b", "a")], "a");
    expect(lineage.ancestors.map((entry) => entry.id)).toEqual(["b"]);
    expect(lineage.truncatedAncestors).toBe(false);
  });

  it("stops after six ancestors and says so", () => {
    const chain = Array.from({ length: 9 }, (_, index) =>
      node(`n${index}`, index ? `n${index - 1}` : null),
    );
    const lineage = buildLineage(chain, "n8");
    expect(lineage.ancestors.map((entry) => entry.id)).toEqual([
      "n2",
      "n3",
      "n4",
      "n5",
      "n6",
      "n7",
    ]);
    expect(lineage.truncatedAncestors).toBe(true);
  });
});

describe("the vitality landscape", () => {
  it("ranks by vitality ascending with the unscored last", () => {
    const rows = landscapeRows([
      { id: "x", name: "x", shadowState: {}, vitalityScore: null },
      { id: "y", name: "y", shadowState: {}, vitalityScore: 80 },
      { id: "z", name: "z", shadowState: {}, vitalityScore: 30 },
    ]);
    expect(rows.map((row) => [row.id, row.band])).toEqual([
      ["z", "critical"],
      ["y", "optimal"],
      ["x", null],
    ]);
  });
});

describe("the summary rows", () => {
  const now = Date.now();
  const dates = { watering: null, fertilizing: null, photo: null, rotate: null, mist: null };
  const base: SummaryInput = {
    archived: false,
    soil: null,
    moistureStatus: null,
    lastWateredAt: null,
    wateredToday: false,
    dueDates: dates,
    fertilizerInfo: null,
    dormancy: null,
    nowMs: now,
  };
  const twoDaysAgo = new Date(now - 2 * 86_400_000).toISOString();
  const row = (input: Partial<SummaryInput>, key: string) =>
    shadowSummaryRows({ ...base, ...input }, text).find((entry) => entry.key === key);

  it.each([
    ["overdue", { dueDates: { ...dates, watering: twoDaysAgo } }, "Overdue by 2d", "destructive"],
    [
      "overdue but archived",
      { archived: true, dueDates: { ...dates, watering: twoDaysAgo } },
      "2d ago",
      "default",
    ],
    ["watered today", { wateredToday: true }, "Hydrated today", "default"],
    ["never scheduled", {}, "No schedule", "default"],
  ])("watering %s", (_, input, value, tone) => {
    expect(row(input, "water")).toMatchObject({ value, tone });
  });

  it("reads the soil from the model, else from the last watering", () => {
    expect(
      row(
        {
          soil: { value: 63.6, percent: 64, band: "normal" as const, isDry: false },
          moistureStatus: "Normal",
        },
        "soil",
      )?.value,
    ).toBe("64% · Normal");
    expect(row({ lastWateredAt: twoDaysAgo }, "soil")?.value).toBe("Digital Shadow · 2d ago");
    expect(row({}, "soil")?.value).toBe("Digital Shadow");
  });

  it("appends the feed's NPK ratio", () => {
    expect(row({ fertilizerInfo: "Liquid (NPK 3-1-2)" }, "feed")?.value).toBe(
      "No schedule · NPK 3-1-2",
    );
  });
});
