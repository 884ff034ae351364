import { describe, expect, it } from "vitest";
import { NO_OPT_INS } from "@features/care";
import { careEmptyState, showsCareTiles } from "@features/care/screens/empty-state";
import { careTypeSegments, parseCareType, withCareType } from "@features/care/screens/type-filter";
import { specimen } from "../fixtures";

describe("the type in the address", () => {
  it.each([
    [null, "all"],
    ["all", "all"],
    ["watering", "watering"],
    ["fertilizing", "fertilizing"],
    ["photo", "photo"],
    ["rotate", "rotate"],
    ["mist", "mist"],
    ["water", "all"],
    ["Watering", "all"],
    ["repot", "all"],
    ["", "all"],
    ["watering ", "all"],
  ])("%j reads as %s", (value, type) => {
    expect(parseCareType(value)).toBe(type);
  });

  it.each([
    ["", "mist", "type=mist"],
    ["type=mist&from=brief", "all", "from=brief"],
    ["from=brief", "watering", "from=brief&type=watering"],
  ] as const)("%j set to %s → %j", (before, type, after) => {
    const params = new URLSearchParams(before);
    expect(withCareType(params, type).toString()).toBe(after);
    expect(params.toString()).toBe(before);
  });
});

describe("the type segments", () => {
  const facingWindow = specimen({
    id: "p1",
    dna: { placement_type: "indoor" },
    shadow: { last_light_budget: { facing: "south" } },
  });
  const plain = specimen({ id: "p2", dna: { placement_type: "indoor" } });

  it.each([
    ["no extras needed", [plain], { rotate: true, mist: true }, "all", []],
    [
      "a plant by a window, rotation opted in",
      [plain, facingWindow],
      { rotate: true, mist: false },
      "all",
      ["rotate"],
    ],
    ["a plant by a window, not opted in", [facingWindow], NO_OPT_INS, "all", []],
    ["the chosen extra stays offered", [plain], NO_OPT_INS, "mist", ["mist"]],
  ] as const)("%s", (_case, specimens, optIns, chosen, extras) => {
    expect(careTypeSegments(specimens, optIns, chosen)).toEqual([
      "all",
      "watering",
      "fertilizing",
      "photo",
      ...extras,
    ]);
  });
});

describe("the empty states", () => {
  const base = { failed: false, allCount: 3, visibleCount: 3, type: "all" } as const;
  it.each([
    ["loading", { ...base, specimenCount: undefined }, { kind: "loading" }],
    [
      "failed before any data",
      { ...base, specimenCount: undefined, failed: true },
      { kind: "error" },
    ],
    [
      "no specimens",
      { ...base, specimenCount: 0, allCount: 0, visibleCount: 0 },
      { kind: "no-specimens" },
    ],
    [
      "no tasks at all",
      { ...base, specimenCount: 2, allCount: 0, visibleCount: 0 },
      { kind: "caught-up" },
    ],
    [
      "none of the chosen type while others are due",
      { ...base, specimenCount: 2, visibleCount: 0, type: "mist" },
      { kind: "type-empty", type: "mist" },
    ],
    ["tasks to show", { ...base, specimenCount: 2 }, null],
    // A failed refetch keeps showing what had loaded.
    ["failed refetch with data", { ...base, specimenCount: 2, failed: true }, null],
  ] as const)("%s", (_case, input, state) => {
    expect(careEmptyState(input)).toEqual(state);
  });

  it.each([
    [undefined, false, false],
    [0, false, false],
    [3, true, false],
    [3, false, true],
  ])("tiles for %j specimens, failed %s: %s", (count, failed, shown) => {
    expect(showsCareTiles(count, failed)).toBe(shown);
  });
});
