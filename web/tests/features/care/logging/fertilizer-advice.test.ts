import { describe, expect, it } from "vitest";
import { fertilizerAdviceOf } from "@features/care/logging/fertilizer-advice";

const withAdvice = (advice: unknown) => ({ shadow_state: { fertilizer_recommendation: advice } });

describe("the feeding advice the nourish dialog starts from", () => {
  it.each([
    [
      "the model's document, liquid",
      { type: "Liquid houseplant feed", npk: "3-1-2", is_liquid: true },
      { product: "Liquid houseplant feed", npk: "3-1-2", isLiquid: true },
    ],
    ["only the liquid flag", { is_liquid: false }, { product: null, npk: null, isLiquid: false }],
    [
      "a flag that is not a boolean",
      { type: "Granules", is_liquid: "yes" },
      {
        product: "Granules",
        npk: null,
        isLiquid: null,
      },
    ],
    ["nothing it can use", { frequency: "monthly" }, null],
    ["not an object", "Liquid (NPK 3-1-2)", null],
  ])("%s", (_, advice, expected) => {
    expect(fertilizerAdviceOf(withAdvice(advice) as never)).toEqual(expected);
  });
});
