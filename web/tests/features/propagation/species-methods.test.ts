import { describe, expect, it } from "vitest";
import {
  matchMethod,
  methodsForPlant,
  parseSpeciesMethods,
} from "@features/propagation/species-methods";

describe("parseSpeciesMethods", () => {
  it.each([
    ["Division or stem cuttings; also from seed", ["division", "cutting"], true],
    ["Sow seeds in spring", [], true],
    ["Stem cuttings in water, or division", ["cutting", "division"], false],
    ["Pups (offsets) and leaf cuttings", ["offset", "leaf"], false],
    ["Butași de tulpină și divizare", ["cutting", "division"], false],
    ["Blattstecklinge oder Kindel", ["leaf", "offset"], false],
    ["Esquejes de hoja", ["leaf"], false],
    ["Rhizome division / stolons + keikis", ["division", "offset"], false],
    ["Puppy love", [], false],
    ["Canes & nodes", ["cutting"], false],
    ["Bouture ou division", ["cutting", "division"], false],
    ["Hijuelos y esquejes; semillas", ["offset", "cutting"], true],
    ["Frunze sau BUTAȘI", ["leaf", "cutting"], false],
    ["Division (Teilung) und Aussaat der Samen", ["division"], true],
    ["", [], false],
  ])("%s", (text, methods, seed) => {
    expect(parseSpeciesMethods(text)).toEqual({ methods, seed });
  });

  it("keeps the first-found order without repeats", () => {
    expect(parseSpeciesMethods("cuttings, division, more stem cuttings").methods).toEqual([
      "cutting",
      "division",
    ]);
  });
});

describe("matchMethod", () => {
  it.each([
    ["Divide the rhizome", "division"],
    ["Separate pups", "offset"],
    ["Leaf cutting in perlite", "leaf"],
    ["Stem cutting in water", "cutting"],
    ["Air layering", null],
    [null, null],
  ])("%s gives %s", (text, method) => {
    expect(matchMethod(text)).toBe(method);
  });
});

describe("methodsForPlant", () => {
  const plant = (text: string | null, plan: string | null = null) => ({
    propagation_method: text,
    propagation_plan: plan === null ? null : { method: plan },
  });

  it.each([
    ["species methods", plant("Division"), { source: "species", methods: ["division"] }],
    [
      "the plan's method added",
      plant("Division", "Stem cutting"),
      { source: "species", methods: ["division", "cutting"] },
    ],
    [
      "a plan already listed",
      plant("Division", "divide"),
      { source: "species", methods: ["division"] },
    ],
    ["only the plan", plant(null, "offsets"), { source: "species", methods: ["offset"] }],
    ["seed only", plant("Sow seeds in spring"), { source: "seed", methods: [] }],
    [
      "nothing known",
      plant(null),
      { source: "unknown", methods: ["cutting", "division", "offset", "leaf"] },
    ],
  ])("%s", (_, specimen, expected) => {
    expect(methodsForPlant(specimen)).toEqual(expected);
  });
});
