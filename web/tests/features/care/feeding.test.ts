import { describe, expect, it } from "vitest";
import {
  feedingFor,
  feedingLogsWatering,
  recommendFeeding,
  type FeedingInput,
} from "@features/care";
import { specimen } from "./fixtures";

const plant = (parts: Partial<FeedingInput>): FeedingInput => ({
  family: null,
  genus: null,
  inGround: false,
  doctorIsLiquid: null,
  ...parts,
});

describe("recommendFeeding: the first rule that holds", () => {
  it.each([
    [
      "carnivorous, even when the doctor said liquid",
      plant({ family: " Droseraceae", doctorIsLiquid: true }),
      "none",
      null,
      "carnivorous",
      "species",
    ],
    [
      "tillandsia before its bromeliad family",
      plant({ family: "Bromeliaceae", genus: "Tillandsia" }),
      "foliar",
      "quarter",
      "air_plant",
      "species",
    ],
    [
      "other bromeliads",
      plant({ family: "bromeliaceae", genus: "Guzmania" }),
      "foliar",
      "quarter",
      "bromeliad",
      "species",
    ],
    [
      "the doctor's granules outrank the species",
      plant({ family: "Orchidaceae", doctorIsLiquid: false }),
      "slow_release",
      null,
      "doctor_granular",
      "doctor",
    ],
    [
      "granules for an acid lover keep its reason",
      plant({ family: "Ericaceae", doctorIsLiquid: false }),
      "slow_release",
      null,
      "acid_loving",
      "doctor",
    ],
    [
      "the doctor's liquid keeps the species strength",
      plant({ family: "Cactaceae", doctorIsLiquid: true }),
      "liquid",
      "half",
      "succulent",
      "doctor",
    ],
    [
      "the doctor outranks the ground",
      plant({ genus: "Rosa", inGround: true, doctorIsLiquid: true }),
      "liquid",
      "full",
      "general",
      "doctor",
    ],
    [
      "a rose in the ground",
      plant({ family: "Rosaceae", genus: "Rosa", inGround: true }),
      "slow_release",
      null,
      "woody_in_ground",
      "species",
    ],
    [
      "a strawberry in the ground is not woody",
      plant({ family: "Rosaceae", genus: "Fragaria", inGround: true }),
      "liquid",
      "full",
      "general",
      "default",
    ],
    [
      "a woody family in the ground",
      plant({ family: "Pinaceae", inGround: true }),
      "slow_release",
      null,
      "woody_in_ground",
      "species",
    ],
    [
      "a camellia in the ground stays acid loving",
      plant({ family: "Theaceae", inGround: true }),
      "slow_release",
      null,
      "acid_loving",
      "species",
    ],
    ["a rose in a pot", plant({ genus: "Rosa" }), "liquid", "full", "general", "default"],
    ["an orchid", plant({ family: "Orchidaceae" }), "liquid", "quarter", "orchid", "species"],
    [
      "a succulent genus",
      plant({ family: "Apocynaceae", genus: "Hoya" }),
      "liquid",
      "half",
      "succulent",
      "species",
    ],
    ["a fern", plant({ family: "Nephrolepidaceae" }), "liquid", "half", "fern", "species"],
    [
      "a gardenia",
      plant({ family: "Rubiaceae", genus: "Gardenia" }),
      "liquid",
      "full",
      "acid_loving",
      "species",
    ],
    ["anything else", plant({ family: "Araceae" }), "liquid", "full", "general", "default"],
  ] as const)("%s", (_, input, method, strength, reason, source) => {
    expect(recommendFeeding(input)).toEqual({ method, strength, reason, source });
  });
});

describe("feedingFor", () => {
  it("reads the specimen's taxonomy and ground, and the diagnosis's advice", () => {
    const rose = specimen({
      dna: { taxonomy: { family: "Rosaceae", genus: "Rosa" }, physical: { is_in_ground: 1 } },
    });
    expect(feedingFor(rose, null).method).toBe("slow_release");
    expect(feedingFor(rose, { isLiquid: true }).method).toBe("liquid");
  });

  it("only a liquid feed logs a watering", () => {
    expect(
      ["liquid", "slow_release", "foliar", "none"].map((m) => feedingLogsWatering(m as never)),
    ).toEqual([true, false, false, false]);
  });
});
