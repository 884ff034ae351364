import { describe, expect, it } from "vitest";
import { projectSpecimen, type SpecimenRow } from "@features/plants";

const row = (extra: Partial<SpecimenRow> = {}): SpecimenRow => ({
  id: "s1",
  user_id: "u1",
  display_name: "Fern",
  scientific_name: "Nephrolepis exaltata",
  created_at: "2026-03-01T10:00:00.000Z",
  ...extra,
});

const project = (dna: unknown, shadow: unknown = {}) =>
  projectSpecimen(row({ dna, shadow_state: shadow }));

describe("projectSpecimen", () => {
  it("projects a row whose documents are not JSON with every profile field null", () => {
    const specimen = projectSpecimen(
      row({ dna: "{not json", shadow_state: "[1,2", created_at: undefined }),
    );
    expect(specimen.dna).toEqual({});
    expect(specimen.shadow_state).toEqual({});
    expect(specimen.light_requirement).toBeNull();
    expect(specimen.pot_size_id).toBeNull();
    expect(specimen.location).toBeNull();
    expect(specimen.created_at).toBe("1970-01-01T00:00:00.000Z");
    expect(specimen.acquired_at).toBe("1970-01-01T00:00:00.000Z");
  });

  it("parses documents given as JSON text, and one object answers to all three shadow names", () => {
    const specimen = project(
      JSON.stringify({ inception_env: { location_context: "Kitchen" } }),
      JSON.stringify({ status: "healthy" }),
    );
    expect(specimen.location).toBe("Kitchen");
    expect(specimen.health_status).toBe("healthy");
    expect(specimen.state).toBe(specimen.shadow_state);
    expect(specimen.twin_state).toBe(specimen.shadow_state);
  });

  it.each([
    [1, true],
    [0, false],
    ["true", true],
    ["false", false],
    ["yes", null],
    [2, null],
    [true, true],
  ])("reads is_in_ground %j as %j", (stored, expected) => {
    expect(project({ physical: { is_in_ground: stored } }).is_in_ground).toBe(expected);
  });

  it.each([
    [{ type: "Liquid", npk_ratio: "3-1-2" }, "Liquid (NPK 3-1-2)"],
    [{ type: "Liquid" }, "Liquid"],
    [{ npk_ratio: "3-1-2" }, "NPK 3-1-2"],
    ["Slow release", "Slow release"],
    [{}, null],
    [["Liquid"], null],
  ])("projects fertilizer_recommendation %j as %j", (stored, expected) => {
    expect(
      project({ horticulture_intelligence: { fertilizer_recommendation: stored } }).fertilizer_info,
    ).toBe(expected);
  });

  it.each([
    ["a number as text counts", { baseline: { watering_interval_days: "7" } }, 7],
    ["blank text is no number", { baseline: { watering_interval_days: " " } }, null],
    ["infinite is no number", { baseline: { watering_interval_days: "Infinity" } }, null],
    ["the older layout is the fallback", { Baselines: { watering_interval: 9 } }, 9],
    [
      "the newer layout wins",
      { baseline: { watering_interval_days: 5 }, Baselines: { watering_interval: 9 } },
      5,
    ],
    [
      "an array section counts as absent",
      { baseline: [7], Baselines: { watering_interval: 9 } },
      9,
    ],
  ])("watering interval: %s", (_, dna, expected) => {
    expect(project(dna).watering_interval_days).toBe(expected);
  });

  it("takes the first identity section that is an object and keeps only sound alternatives", () => {
    const specimen = project({
      identity: "not an object",
      Identity: {
        common_name: "Boston fern",
        alternatives: [
          { name: "  Sword fern ", score: "0.4" },
          { name: " ", score: 0.3 },
          { name: "Maidenhair", score: "high" },
          "Bracken",
        ],
        suggested_names: ["Fern", "", 3, "Nephi"],
      },
    });
    expect(specimen.common_name).toBe("Boston fern");
    expect(specimen.id_alternatives).toEqual([{ name: "Sword fern", score: 0.4 }]);
    expect(specimen.suggested_names).toEqual(["Fern", "Nephi"]);
  });

  it.each([
    [
      "the newer place",
      { inception_env: { location_context: "Office" }, Inception: { location: "Den" } },
      "Office",
    ],
    ["the older place", { Inception: { location: "Den" } }, "Den"],
    ["an empty place is none", { inception_env: { location_context: "" } }, null],
  ])("location: %s", (_, dna, expected) => {
    expect(project(dna).location).toBe(expected);
  });

  it("falls back from the acquired date to the row's creation", () => {
    expect(project({}).acquired_at).toBe("2026-03-01T10:00:00.000Z");
    expect(project({ inception_env: { acquired_at: "2025-01-01" } }).acquired_at).toBe(
      "2025-01-01",
    );
  });

  it("gives a propagation plan only when one of its seven values is there", () => {
    expect(project({}, { propagation_readiness: { method: 7, score: "x" } }).propagation_plan).toBe(
      null,
    );
    expect(
      project({}, { propagation_readiness: { score: "80", optimal_seasons: ["spring", 4] } }),
    ).toMatchObject({
      propagation_plan: { score: 80, method: null },
      propagation_seasons: ["spring"],
    });
  });

  it("prefers the first pet note that is there", () => {
    expect(project({ safety: { toxicity_note: "Mild", pet_notes: "Keep away" } }).pet_notes).toBe(
      "Mild",
    );
  });
});
