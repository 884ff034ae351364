import { describe, expect, it } from "vitest";
import {
  deriveStatus,
  isPropagating,
  projectSpecimen,
  propagationStage,
  propagationStageOf,
} from "@features/plants";

const NOW = Date.parse("2026-06-01T12:00:00.000Z");
const DAY = 86_400_000;

function specimen(shadow: object, dna: object = {}, createdAt = "2026-05-01T12:00:00.000Z") {
  return projectSpecimen({
    id: "s1",
    user_id: "u1",
    created_at: createdAt,
    dna,
    shadow_state: shadow,
  });
}

const daysAgo = (days: number) => new Date(NOW - days * DAY).toISOString();

describe("deriveStatus", () => {
  it.each([
    [
      "healthy model, hedged clinical observation",
      { status: "healthy", health_status: "observation" },
      "thriving",
    ],
    [
      "healthy model, observation with a recorded symptom",
      {
        status: "healthy",
        health_status: "observation",
        disease_info: { visible_symptoms: "Yellow spots" },
      },
      "observation",
    ],
    [
      "a symptom answered none does not count",
      {
        status: "healthy",
        health_status: "observation",
        disease_info: { visible_symptoms: "None" },
      },
      "thriving",
    ],
    [
      "diseased clinical outranks a healthy model",
      { status: "healthy", health_status: "diseased" },
      "attention",
    ],
    ["declining is attention", { status: "declining" }, "attention"],
    ["thirsty is observation", { status: "thirsty", health_status: "healthy" }, "observation"],
    ["an identification placeholder is pending", { status: "pending" }, "observation"],
    [
      "an unknown word is ignored beside a known one",
      { status: "sparkly", health_status: "stable" },
      "thriving",
    ],
    ["no word at all", {}, "observation"],
  ])("%s", (_, shadow, expected) => {
    expect(deriveStatus(specimen(shadow), NOW)).toBe(expected);
  });

  it.each([
    ["a cutting at 41 days", "propagation", "cutting", 41, null, "propagating"],
    ["a cutting at 42 days is established", "propagation", "cutting", 42, null, "thriving"],
    ["a leaf cutting at 83 days", "propagation", "leaf", 83, null, "propagating"],
    ["a leaf cutting at 84 days", "propagation", "leaf", 84, null, "thriving"],
    ["a division at 28 days", "propagation", "division", 28, null, "thriving"],
    ["an unknown method uses 42 days", "propagation", "constructor", 41, null, "propagating"],
    ["a seed uses its own window whatever the method", "seed", "leaf", 50, null, "thriving"],
    ["a rooted cutting", "propagation", "cutting", 3, "rooted", "thriving"],
    ["an owned plant never propagates", "owned", "cutting", 3, null, "thriving"],
  ])("%s", (_, origin, method, days, outcome, expected) => {
    const young = specimen(
      { status: "stable" },
      { growth: { origin, ...(outcome ? { outcome } : {}) }, propagation: { method } },
      daysAgo(days),
    );
    expect(deriveStatus(young, NOW)).toBe(expected);
  });

  it("keeps a troubled young plant's trouble over its propagation", () => {
    const young = specimen(
      { status: "declining" },
      { growth: { origin: "propagation" }, propagation: { method: "cutting" } },
      daysAgo(3),
    );
    expect(deriveStatus(young, NOW)).toBe("attention");
  });
});

describe("propagationStage", () => {
  it.each([
    ["a seed still germinating", "seed", 10, undefined, { phase: "germinating", windowDays: 42 }],
    ["a failed cutting", "propagation", 10, "failed", { phase: "failed", endedBy: null }],
    ["rooted early", "propagation", 10, "rooted", { phase: "established", endedBy: "rooted" }],
    [
      "its window passed",
      "propagation",
      42,
      undefined,
      { phase: "established", endedBy: "window" },
    ],
    ["created in the future", "propagation", -2, undefined, { phase: "propagating", daysIn: 0 }],
  ])("%s", (_, origin, days, outcome, expected) => {
    const young = specimen(
      {},
      { growth: { origin, outcome }, propagation: { method: "cutting" } },
      daysAgo(days),
    );
    expect(propagationStage(young, NOW)).toMatchObject(expected);
  });

  it.each([
    ["an invalid creation time", { origin: "seed", createdAt: "not a time" }],
    ["no creation time", { origin: "propagation", createdAt: null }],
    ["a plant the user already owned", { origin: "owned", createdAt: daysAgo(1) }],
  ])("has no stage for %s", (_, record) => {
    const stage = propagationStageOf({ method: null, outcome: null, ...record }, NOW);
    expect(stage).toBeNull();
    expect(isPropagating(stage)).toBe(false);
  });
});
