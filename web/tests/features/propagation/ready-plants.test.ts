import { describe, expect, it } from "vitest";
import type { PropagationPlan } from "@features/plants";
import { deriveReadyPlants, type ReadySource } from "@features/propagation/ready-plants";

type Plant = ReadySource & { id: string };

const plan = (method: string | null): PropagationPlan => ({
  method,
  substrate: "Perlite",
  environment: "Bright, humid",
  temperature: 22.4,
  estimated_days: 21,
  score: 0.8,
  reason: null,
});

const plant = (
  id: string,
  seasons: string[] | null,
  methodText: string | null,
  planned: PropagationPlan | null = null,
  archived = false,
): Plant => ({
  id,
  archived_at: archived ? "2026-06-01T00:00:00.000Z" : null,
  propagation_seasons: seasons,
  propagation_method: methodText,
  propagation_plan: planned,
});

const JUNE = new Date(2026, 5, 15, 12);
const JULY = new Date(2026, 6, 15, 12);

describe("deriveReadyPlants", () => {
  const collection = [
    plant("no-plan", ["Summer"], "Division or stem cuttings"),
    plant("planned", ["summer", "autumn"], "Stem cuttings", plan("Leaf cutting")),
    plant("out-of-season", ["winter"], "Division", plan("division")),
    plant("seed-only", ["summer"], "Sow seeds in spring"),
    plant("no-seasons", [], "Division"),
    plant("archived", ["summer"], "Division", null, true),
    plant("planned-second", ["fall", "summer"], "Division", plan("Divide the clump")),
    plant("unknown-methods", ["summer"], null),
  ];

  it("keeps what is in season now, planned first, each group in collection order", () => {
    const ready = deriveReadyPlants(collection, { hemisphere: "northern", now: JUNE });
    expect(ready.map((entry) => [entry.specimen.id, entry.method])).toEqual([
      // The plan's method joins the species' own, so it is the one offered.
      ["planned", "leaf"],
      ["planned-second", "division"],
      ["no-plan", "division"],
      ["unknown-methods", null],
    ]);
  });

  it("reads the seasons where the user lives", () => {
    const southern = deriveReadyPlants(collection, { hemisphere: "southern", now: JULY });
    expect(southern.map((entry) => entry.specimen.id)).toEqual(["out-of-season"]);
  });

  it.each([
    [
      "the plan's method the species lists",
      "Leaf or stem cuttings",
      "Leaf cutting in perlite",
      "leaf",
    ],
    ["the species' first when the plan names none", "Offsets, division", "Air layering", "offset"],
    ["none for a species of unknown methods", null, "Air layering", null],
  ])("offers %s", (_, methodText, planned, method) => {
    const [entry] = deriveReadyPlants([plant("p", ["summer"], methodText, plan(planned))], {
      hemisphere: "northern",
      now: JUNE,
    });
    expect(entry?.method).toBe(method);
  });
});
