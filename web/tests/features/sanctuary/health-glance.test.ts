import { describe, expect, it } from "vitest";
import { healthGlance, type HealthGlanceInput } from "@features/sanctuary/model/health-glance";
import { SANCTUARY_LABELS } from "@features/sanctuary/model/labels";

const glance = (input: HealthGlanceInput) => healthGlance(input, SANCTUARY_LABELS.health);

describe("healthGlance", () => {
  it.each<[string, HealthGlanceInput, Partial<ReturnType<typeof glance>>]>([
    [
      "resting until a date",
      { vitality: 48, resting: true, restingUntil: "1 Mar" },
      {
        kind: "resting",
        value: "Resting",
        tone: "frost",
        fill: 48,
        note: "until 1 Mar",
        spoken: "Resting until 1 Mar. A dip while resting is expected.",
      },
    ],
    [
      "resting without a date or a score",
      { vitality: null, resting: true },
      { value: "Resting", fill: 0, note: "", spoken: "Resting. A dip while resting is expected." },
    ],
    [
      "not scored",
      { vitality: Number.NaN },
      {
        kind: "calibrating",
        value: "—",
        note: "Calibrating",
        spoken: "Health not scored yet, calibrating.",
      },
    ],
    [
      "thriving and steady",
      { vitality: 84.6, trend: { direction: "steady", delta: 1 } },
      {
        value: "85",
        tone: "primary",
        note: "steady",
        noteTone: null,
        spoken: "Health 85 of 100, thriving. Steady over 7 days.",
      },
    ],
    [
      "improving with no change is steady",
      { vitality: 75, trend: { direction: "improving", delta: 0 } },
      { note: "steady" },
    ],
    [
      "watch band, climbing",
      { vitality: 55, trend: { direction: "improving", delta: 4 } },
      {
        tone: "warning",
        note: "up 4",
        spoken: "Health 55 of 100, needs attention. Up 4 over 7 days.",
      },
    ],
    [
      "struggling and falling, the note warns",
      { vitality: 31, trend: { direction: "declining", delta: -6 } },
      { tone: "destructive", note: "down 6", noteTone: "warning" },
    ],
    [
      "no trend falls back to the band word",
      { vitality: 140, trend: null },
      { value: "100", fill: 100, note: "Thriving", spoken: "Health 100 of 100, thriving." },
    ],
    [
      "the worst finding is the note, first of equals",
      {
        vitality: 70,
        trend: { direction: "declining", delta: -3 },
        findings: [
          { label: "Yellowing", severity: "low" },
          { label: " Rot ", severity: "high" },
          { label: "Mites", severity: "high" },
          { label: "Burn", severity: "none" },
        ],
        findingTone: "warning",
      },
      {
        note: "Rot",
        noteTone: "warning",
        spoken: "Health 70 of 100, thriving. Down 3 over 7 days. 3 findings, the worst: Rot.",
      },
    ],
    [
      "a finding while calibrating",
      { vitality: null, findings: [{ label: "Scale", severity: "moderate" }] },
      {
        note: "Scale",
        noteTone: "destructive",
        spoken: "Health not scored yet, calibrating. 1 finding: Scale.",
      },
    ],
  ])("%s", (_, input, expected) => {
    expect(glance(input)).toMatchObject(expected);
  });
});
