import { describe, expect, it } from "vitest";
import { buildCreateInput, identityBlocker } from "@features/propagation/grow/create-input";
import { INITIAL_STATE, type GrowData } from "@features/propagation/grow/grow-state";

const data = (change: Partial<GrowData>): GrowData => ({ ...INITIAL_STATE.data, ...change });
const parented = data({
  type: "propagation",
  parentId: "p1",
  parentName: "Monty",
  propagationMethod: "offset",
});

describe("buildCreateInput", () => {
  it("a propagation falls back to the default name and an unknown species, and keeps the parent's care", () => {
    expect(buildCreateInput({ ...parented, name: "  " })).toEqual({
      type: "propagation",
      displayName: "Monty pup",
      scientificName: "Unknown",
      environment: { location: null, light: null, humidity: null },
      propagation: { parentId: "p1", parentName: "Monty", method: "offset" },
    });
  });

  it("a sowing sends trimmed names and its environment in stored words", () => {
    const sowing = data({
      type: "seed",
      name: " Basil ",
      species: " Ocimum ",
      location: "  ",
      light: "full_sun",
      humidity: "high",
    });
    expect(buildCreateInput(sowing)).toEqual({
      type: "seed",
      displayName: "Basil",
      scientificName: "Ocimum",
      environment: { location: null, light: "Full sun", humidity: "High" },
    });
  });

  it.each([
    ["no path", data({ name: "A", species: "B" })],
    ["a propagation without a method", { ...parented, propagationMethod: null }],
    ["a propagation without a parent", { ...parented, parentId: null }],
    ["an owned plant without a species", data({ type: "owned", name: "Fern", species: " " })],
    ["a sowing without a name", data({ type: "seed", species: "Ocimum" })],
  ])("nothing for %s", (_, incomplete) => {
    expect(buildCreateInput(incomplete)).toBeNull();
  });
});

describe("identityBlocker", () => {
  it.each([
    ["", " ", "grow.identity.needBoth"],
    ["", "Ocimum", "grow.identity.needName"],
    ["Basil", "", "grow.identity.needSpecies"],
    ["Basil", "Ocimum", null],
  ])("%j and %j", (name, species, key) => {
    expect(identityBlocker(name, species)).toBe(key);
  });
});
