import { describe, expect, it } from "vitest";
import {
  isDeletableCareLog,
  toDbActionType,
  toNotificationType,
  toSnoozeAction,
} from "@features/care";
import { isModelInert } from "@features/care/data/care-log-names";
import {
  backfillIso,
  clampBackfillDays,
  daysAgoLabel,
  extraToastCopy,
  feedingRecommendationLabel,
  hydrateLogVars,
  hydrateNotice,
  initialFeedingMethod,
  labelForAction,
  nourishLogVars,
  nourishToastMessage,
  repotNote,
  withPresentableNote,
} from "@features/care/logging/care-log-copy";
import { CARE_LOGGING_WORDS as WORDS } from "@features/care/logging/care-logging-words";
import { stepWateringMl, suggestedWateringMl } from "@features/care/logging/watering-amount";
import type { FeedingRecommendation } from "@features/care";

describe("names across the stores", () => {
  it.each([
    ["watering", "water", "water", "water", true, false],
    ["fertilizing", "fertilize", "fertilizer", "fertilizer", true, false],
    ["photo", "photo", "photo", "photo", false, false],
    ["rotate", "rotate", "rotate", null, true, true],
    ["mist", "mist", "mist", null, true, true],
    ["repot", "repot", "repotting", null, false, false],
    ["diagnostic", "diagnostic", "diagnostic", null, false, false],
  ])("%s", (name, stored, notification, snooze, deletable, inert) => {
    expect(toDbActionType(name)).toBe(stored);
    expect(toNotificationType(stored)).toBe(notification);
    expect(toSnoozeAction(name)).toBe(snooze);
    expect(toSnoozeAction(stored)).toBe(snooze);
    expect(isDeletableCareLog(stored)).toBe(deletable);
    expect(isModelInert(name)).toBe(inert);
  });
});

describe("the suggested pour", () => {
  it.each([
    ["a 2-litre pot, need 1", 2, 1, 420],
    ["no pot known", null, null, 300],
    ["a zero pot and a negative need read as defaults", 0, -2, 300],
    ["a thirsty plant", 2, "1.5", 600],
    ["a tiny pot stays at the floor", 0.1, 1, 60],
    ["a 10-litre pot is held at the ceiling", 10, 1, 960],
  ])("%s", (_, volume, need, ml) => {
    expect(suggestedWateringMl(volume, need)).toBe(ml);
  });

  it.each([
    [60, -1, 60],
    [60, 1, 120],
    [960, 1, 960],
    [960, -1, 900],
  ])("the stepper from %i by %i gives %i", (from, direction, to) => {
    expect(stepWateringMl(from, direction as 1 | -1)).toBe(to);
  });
});

describe("hydrating", () => {
  it("logs a measured pour with its amount and the suggestion", () => {
    expect(hydrateLogVars("p", 480, 420)).toEqual({
      plantId: "p",
      actionType: "watering",
      notes: "480ml",
      details: { amount_ml: 480, suggested_ml: 420 },
      generated: true,
    });
    expect(hydrateLogVars("p", null, null)).toEqual({
      plantId: "p",
      actionType: "watering",
      generated: true,
    });
  });

  it.each([
    [480, 7, "480ml logged · next watering in ~7d"],
    [480, null, "480ml logged · moisture countdown reset."],
    [null, 5, "Hydrated · next watering in ~5d"],
    [null, null, "Hydrated thoroughly · moisture countdown reset."],
  ])("notice for %s ml, interval %s", (amount, days, message) => {
    expect(hydrateNotice("Fern", amount, days, WORDS.hydrate)).toEqual({
      title: "Fern hydrated",
      message,
    });
  });
});

describe("nourishing", () => {
  it.each([
    ["liquid", { method: "liquid" }, true],
    ["slow_release", { method: "slow_release", product: "Osmocote", npk: "14-14-14" }, false],
    ["foliar", { method: "foliar" }, false],
  ] as const)("a %s feed", (method, fertilizer, alsoWater) => {
    const product = "product" in fertilizer ? " Osmocote " : "  ";
    const npk = "npk" in fertilizer ? "14-14-14" : "";
    expect(nourishLogVars({ plantId: "p", method, product, npk })).toEqual({
      plantId: "p",
      actionType: "fertilizing",
      details: { fertilizer },
      alsoWater,
    });
  });

  it.each([
    [true, 21, "Feed and watering logged · next feed in ~21d"],
    [false, 21, "Feed logged · next feed in ~21d"],
    [true, null, "Feed and watering logged."],
    [false, null, "Feed logged against the care protocol."],
  ])("notice with watering %s, interval %s", (withWatering, days, message) => {
    expect(nourishToastMessage(withWatering, days, WORDS.nourish)).toBe(message);
  });

  const recommendation = (
    method: FeedingRecommendation["method"],
    strength: FeedingRecommendation["strength"],
  ): FeedingRecommendation => ({ method, strength, reason: "general", source: "default" });

  it.each([
    [recommendation("liquid", "half"), "Liquid feed · half strength", "liquid"],
    [recommendation("slow_release", null), "Slow-release granules", "slow_release"],
    [recommendation("none", null), "No feeding", "liquid"],
    [recommendation("foliar", "quarter"), "Foliar spray · quarter strength", "foliar"],
  ])("recommendation %j", (given, label, start) => {
    expect(feedingRecommendationLabel(given, WORDS.nourish)).toBe(label);
    expect(initialFeedingMethod(given)).toBe(start);
  });
});

describe("extras", () => {
  it.each([
    ["rotate", 7, { title: "Fern rotated", message: "Quarter turn logged · next turn in ~7d" }],
    ["rotate", null, { title: "Fern rotated" }],
    [
      "mist",
      2,
      {
        title: "Fern misted",
        message:
          "Mist logged · next in ~2d. For humidity that lasts, group plants or stand the pot on damp pebbles.",
      },
    ],
  ] as const)("%s, interval %s", (action, days, notice) => {
    expect(extraToastCopy("Fern", action, days, WORDS.extra)).toEqual(notice);
  });
});

describe("the care history", () => {
  it.each([
    ["water", "Hydrated"],
    ["watering", "Hydrated"],
    ["fertilizing", "Nourished"],
    ["rotation", "Rotated"],
    ["repotting", "Repotted"],
    ["pruning", "Pruned"],
    ["diagnostic", "Diagnosis"],
    ["topdress", "Topdress"],
  ])("%s reads %s", (type, label) => {
    expect(labelForAction(type, WORDS.labels)).toBe(label);
  });

  const entry = (notes: string | null, generated: boolean) => ({
    notes,
    details: generated ? { generated: true } : {},
  });

  it.each([
    [
      "a composed note",
      entry("Diagnosis — leaves pale — check light—water", true),
      "Diagnosis: leaves pale, check light, water",
    ],
    [
      "the no-plant sentence",
      entry("No plant found in this frame — nothing was recorded.", true),
      "No plant found in this frame, so nothing was recorded.",
    ],
    ["a typed note keeps its dashes", entry("Moved — by window", false), "Moved — by window"],
    ["a composed note without a dash", entry("420ml", true), "420ml"],
  ])("%s", (_, event, notes) => {
    expect(withPresentableNote(event).notes).toBe(notes);
  });
});

describe("backfilling", () => {
  const NOW = Date.parse("2026-06-30T18:45:00.000Z");
  it.each([
    [0, "Today"],
    [1, "Yesterday"],
    [60, "60 days ago"],
  ])("%i days back reads %s", (days, label) => {
    expect(daysAgoLabel(days, WORDS.past)).toBe(label);
  });

  it.each([
    [-1, 0],
    [1, 1],
    [60, 60],
    [61, 60],
  ])("%i days back is held at %i", (asked, days) => {
    expect(clampBackfillDays(asked)).toBe(days);
  });

  it("dates a backfill at the same time of day, whole days back", () => {
    expect(backfillIso(60, NOW)).toBe("2026-05-01T18:45:00.000Z");
  });
});

describe("the repot note", () => {
  it.each([
    [{ inGround: true, pot: null, soilName: "Chunky" }, "Repotted · in-ground"],
    [
      { inGround: false, pot: { diameterCm: 14.4, volumeL: 2 }, soilName: "Chunky / Airy" },
      "Repotted · ⌀14cm 2L · Chunky / Airy",
    ],
    [{ inGround: false, pot: null, soilName: null }, "Repotted"],
    [
      { inGround: false, pot: { diameterCm: null, volumeL: 1.5 }, soilName: null },
      "Repotted · 1.5L",
    ],
  ])("%j", (choice, note) => {
    expect(repotNote(choice, WORDS.repot)).toBe(note);
  });
});
