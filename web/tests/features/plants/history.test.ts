import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { summariseHistory } from "@features/plants";

// A zone that is hours away from UTC, so a slot by UTC day and one by local day differ.
const ZONE = "America/Los_Angeles";
let previousZone: string | undefined;

beforeAll(() => {
  previousZone = process.env.TZ;
  process.env.TZ = ZONE;
});
afterAll(() => {
  process.env.TZ = previousZone;
});

// 10:00 local time on 10 June 2026 (PDT, UTC-7).
const NOW = Date.parse("2026-06-10T17:00:00.000Z");

describe("summariseHistory", () => {
  it("counts by local day, today last", () => {
    const summary = summariseHistory(
      [
        { action_type: "water", created_at: "2026-06-10T07:01:00.000Z" }, // 00:01 today
        { action_type: "water", created_at: "2026-06-10T06:59:00.000Z" }, // 23:59 yesterday
        { action_type: "mist", created_at: "2026-06-04T07:00:00.000Z" }, // first day of 7
        { action_type: null, created_at: "2026-06-08T12:00:00.000Z" },
        { action_type: "water", created_at: "2026-06-04T06:59:00.000Z" }, // before the window
        { action_type: "water", created_at: "not a time" },
        { action_type: "water", created_at: "2026-06-11T08:00:00.000Z" }, // after today
      ],
      7,
      NOW,
    );
    expect(summary.dailyCounts).toEqual([1, 0, 0, 0, 1, 1, 1]);
    expect(summary.totalEvents).toBe(4);
    expect(summary.byAction).toEqual({ water: 2, mist: 1, unknown: 1 });
    expect(summary.activeDays).toBe(4);
    expect(summary.lastEvent).toBe("2026-06-10T07:01:00.000Z");
  });

  it("keeps a late-evening entry on its own day across the spring clock change", () => {
    // 8 March 2026 has 23 hours here; now is 10:00 on 10 March.
    const now = Date.parse("2026-03-10T17:00:00.000Z");
    const summary = summariseHistory(
      [
        { action_type: "water", created_at: "2026-03-08T07:30:00.000Z" }, // 23:30 on 7 March (PST)
        { action_type: "water", created_at: "2026-03-08T08:30:00.000Z" }, // 00:30 on 8 March
      ],
      5,
      now,
    );
    expect(summary.dailyCounts).toEqual([0, 1, 1, 0, 0]);
  });

  it("counts nothing in an empty window", () => {
    expect(summariseHistory([], 3, NOW)).toEqual({
      dailyCounts: [0, 0, 0],
      totalEvents: 0,
      byAction: {},
      lastEvent: null,
      activeDays: 0,
    });
  });
});
