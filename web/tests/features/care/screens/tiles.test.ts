import { describe, expect, it } from "vitest";
import { buildCareLedger, type CareAction, type CareTask } from "@features/care";
import {
  careSubtitle,
  countDoneToday,
  countThisWeek,
  overdueBreakdown,
  overdueNote,
} from "@features/care/screens/tiles";
import { ms, plusDays, timeZoneForFile } from "../fixtures";

timeZoneForFile("America/New_York");

const NOW = "2026-11-01T09:00:00-05:00";

const task = (action: CareAction, dueIso: string | null = NOW, plantId = "p1"): CareTask => ({
  key: `${plantId}-${action}`,
  plantId,
  plantName: "Fern",
  imageUrl: null,
  action,
  label: "",
  meta: "",
  urgent: false,
  bucket: "overdue",
  dueIso,
});

const WORDS = {
  urgent: "urgent",
  call: {
    watering: "Hydrate now",
    fertilizing: "Nourish now",
    photo: "Photo check",
    rotate: "Rotate now",
    mist: "Mist now",
  },
  segment: {
    watering: "Hydrate",
    fertilizing: "Nourish",
    photo: "Photo",
    rotate: "Rotate",
    mist: "Mist",
  },
};

describe("the overdue note", () => {
  it.each<[string, CareAction[], string]>([
    ["none overdue", [], "urgent"],
    ["one action only", ["fertilizing", "fertilizing"], "Nourish now"],
    [
      "two waterings and a feeding",
      ["watering", "fertilizing", "watering"],
      "Hydrate 2 · Nourish 1",
    ],
    [
      "watering and feeding lead, the others by first appearance",
      ["mist", "rotate", "fertilizing", "mist", "watering"],
      "Hydrate 1 · Nourish 1 · Mist 2 · Rotate 1",
    ],
    ["extras only", ["rotate", "mist"], "Rotate 1 · Mist 1"],
  ])("%s", (_case, actions, note) => {
    const tasks = actions.map((action, index) => task(action, NOW, `p${index}`));
    expect(overdueNote(overdueBreakdown(tasks), WORDS)).toBe(note);
  });
});

describe("countThisWeek", () => {
  // Clocks go back on this day in New York: the days still count from midnight to midnight.
  it.each([
    ["today", NOW, 0],
    ["tomorrow morning", "2026-11-02T00:00:00-05:00", 1],
    ["seven days on, late", "2026-11-08T23:30:00-05:00", 1],
    ["eight days on", "2026-11-09T00:30:00-05:00", 0],
    ["yesterday", plusDays(NOW, -1), 0],
    ["no date", null, 0],
  ])("%s", (_case, due, count) => {
    expect(countThisWeek([task("watering", due)], ms(NOW))).toBe(count);
  });
});

describe("countDoneToday", () => {
  it("counts each specimen's care actions logged today once, and nothing else", () => {
    const ledger = buildCareLedger([
      { specimen_id: "p1", action_type: "water", created_at: "2026-11-01T08:00:00-05:00" },
      { specimen_id: "p1", action_type: "water", created_at: "2026-11-01T07:00:00-05:00" },
      { specimen_id: "p1", action_type: "mist", created_at: "2026-11-01T00:10:00-05:00" },
      { specimen_id: "p1", action_type: "repot", created_at: "2026-11-01T06:00:00-05:00" },
      { specimen_id: "p2", action_type: "fertilize", created_at: "2026-10-31T23:50:00-04:00" },
      { specimen_id: "p3", action_type: "photo", created_at: "2026-11-01T05:00:00-05:00" },
    ]);
    expect(countDoneToday(ledger, ms(NOW))).toBe(3);
  });
});

describe("careSubtitle", () => {
  it.each([
    ["due", "due"],
    ["week", "window"],
    ["full", "window"],
  ] as const)("%s → %s", (horizon, subtitle) => {
    expect(careSubtitle(horizon)).toBe(subtitle);
  });
});
