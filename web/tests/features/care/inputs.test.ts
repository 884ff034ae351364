import { describe, expect, it } from "vitest";
import { buildCareDayPlan, buildCareLedger, buildCareSnoozes, carePlanKey } from "@features/care";
import { ms } from "./fixtures";

describe("buildCareLedger", () => {
  it("keeps the first, latest time of each kind per specimen and skips what it cannot use", () => {
    const ledger = buildCareLedger([
      { specimen_id: "a", action_type: "water", created_at: "2026-06-10T08:00:00Z" },
      { specimen_id: "a", action_type: "water", created_at: "2026-06-01T08:00:00Z" },
      { specimen_id: "a", action_type: "repot", created_at: "2026-05-01T08:00:00Z" },
      { specimen_id: "a", action_type: "prune", created_at: "2026-06-09T08:00:00Z" },
      { specimen_id: null, action_type: "water", created_at: "2026-06-09T08:00:00Z" },
      { specimen_id: "b", action_type: "mist", created_at: null },
      { specimen_id: "b", action_type: "fertilize", created_at: "2026-06-02T08:00:00Z" },
    ]);
    expect(Object.fromEntries(ledger)).toEqual({
      a: { water: "2026-06-10T08:00:00Z", repot: "2026-05-01T08:00:00Z" },
      b: { fertilize: "2026-06-02T08:00:00Z" },
    });
  });
});

describe("buildCareSnoozes", () => {
  it("keeps only snoozes still active now, by specimen and action", () => {
    const snoozes = buildCareSnoozes(
      [
        { specimen_id: "a", action: "water", snoozed_until: "2026-06-11T00:00:00Z" },
        { specimen_id: "a", action: "photo", snoozed_until: "2026-06-10T11:59:59Z" },
        { specimen_id: "a", action: "fertilizer", snoozed_until: "2026-06-13T00:00:00Z" },
        { specimen_id: "b", action: "mist", snoozed_until: "2026-06-13T00:00:00Z" },
        { specimen_id: "c", action: "water", snoozed_until: "never" },
      ],
      ms("2026-06-10T12:00:00Z"),
    );
    expect(Object.fromEntries(snoozes)).toEqual({
      a: { water: "2026-06-11T00:00:00Z", fertilizer: "2026-06-13T00:00:00Z" },
    });
  });
});

describe("buildCareDayPlan", () => {
  it("keeps water, fertilizer and photo rows and their keys", () => {
    const plan = buildCareDayPlan([
      {
        out_specimen_id: "a",
        out_action: "water",
        out_eff_next: "2026-06-09",
        out_days_overdue: 1,
      },
      {
        out_specimen_id: "a",
        out_action: "fertilizer",
        out_eff_next: null,
        out_days_overdue: null,
      },
      { out_specimen_id: "b", out_action: "repot" },
      { out_specimen_id: null, out_action: "water" },
      { out_specimen_id: "c", out_action: "photo", out_days_overdue: "x" },
    ]);
    expect(plan.rows).toEqual([
      { specimenId: "a", action: "water", effectiveNext: "2026-06-09", daysOverdue: 1 },
      { specimenId: "a", action: "fertilizer", effectiveNext: null, daysOverdue: 0 },
      { specimenId: "c", action: "photo", effectiveNext: null, daysOverdue: 0 },
    ]);
    expect([...plan.keys]).toEqual(["a:water", "a:fertilizer", "c:photo"]);
    expect(carePlanKey("a", "water")).toBe("a:water");
  });
});
