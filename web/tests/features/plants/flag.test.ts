import { describe, expect, it } from "vitest";
import { diseaseDetail, meaningful, specimenFlag } from "@features/plants";

describe("specimenFlag", () => {
  it.each([
    [
      "a contagious pest outranks a diseased status",
      { health_status: "diseased", pest_info: { type: "Spider mites", is_contagious: true } },
      "pests",
    ],
    [
      "a diseased status outranks a pest that does not spread",
      { health_status: " Diseased ", pest_info: { type: "Scale" } },
      "disease",
    ],
    [
      "contagious without a pest detail is no pest",
      { pest_info: { type: "none", severity: "none", is_contagious: true } },
      null,
    ],
    ["a pest answered none", { pest_info: { type: "None", severity: "none" } }, null],
    [
      "the evidence names a pest whose type is unknown",
      { pest_info: { type: "unknown", visible_evidence: "Webbing under leaves" } },
      "pests",
    ],
    [
      "a pest outranks repotting",
      { pest_info: { type: "Thrips" }, repotting_needed: true },
      "pests",
    ],
    [
      "repotting outranks light",
      { repotting_needed: true, lighting_assessment: { verdict: "excessive" } },
      "repot",
    ],
    ["only a true repot counts", { repotting_needed: "true" }, null],
    [
      "too little light by the older yes/no",
      { lighting_assessment: { is_sufficient: false } },
      "light",
    ],
    [
      "adequate light",
      { lighting_assessment: { verdict: "adequate", is_sufficient: false } },
      null,
    ],
    ["nothing wrong", {}, null],
  ])("%s", (_, shadow, expected) => {
    expect(specimenFlag(shadow)).toBe(expected);
  });
});

describe("diseaseDetail", () => {
  it.each([
    [{ visible_symptoms: " Brown tips " }, "Brown tips"],
    [
      { visible_symptoms: "none", likely_diseases: ["Root rot", "n/a", "Leaf spot"] },
      "Root rot, Leaf spot",
    ],
    [{ likely_diseases: ["Healthy"], immediate_actions: "Cut back watering" }, "Cut back watering"],
    [{ likely_diseases: "Root rot" }, null],
    [{}, null],
  ])("%j gives %j", (disease, expected) => {
    expect(diseaseDetail({ disease_info: disease })).toBe(expected);
  });
});

describe("meaningful", () => {
  it.each([
    ["No issues detected", null],
    ["  N/A ", null],
    ["", null],
    [42, null],
    [" Aphids ", "Aphids"],
  ])("%j gives %j", (value, expected) => {
    expect(meaningful(value)).toBe(expected);
  });
});
