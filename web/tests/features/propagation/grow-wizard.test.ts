import { describe, expect, it } from "vitest";
import { tEn } from "@core/i18n/english";
import { headerCopy, describeSummary } from "@features/propagation/grow/grow-copy";
import {
  growEntryKey,
  growHref,
  growStart,
  readGrowEntry,
} from "@features/propagation/grow/grow-entry";
import {
  defaultOffspringName,
  INITIAL_STATE,
  stepIndex,
  withPreselectedParent,
  type GrowState,
} from "@features/propagation/grow/grow-state";
import { back, isDirty, next, type GrowEvent } from "@features/propagation/grow/grow-transitions";
import { getSowingAdvisory } from "@features/propagation/grow/sowing-advisory";

const t = (key: string) => tEn("sanctuary", key);
const run = (events: GrowEvent[], from: GrowState = INITIAL_STATE) => events.reduce(next, from);
const monty: GrowEvent = {
  type: "pick-parent",
  parentId: "p1",
  parentName: "Monty",
  species: "Monstera",
};

describe("next", () => {
  it.each([
    ["propagation", "propagation-select"],
    ["seed", "seed-identity"],
    ["owned", "seed-identity"],
  ] as const)("picking %s opens %s", (growType, step) => {
    const state = next(INITIAL_STATE, { type: "pick-type", growType });
    expect([state.step, state.data.type]).toEqual([step, growType]);
  });

  it.each([
    ["a parent names a cutting", [monty], "Monty cutting"],
    ["a method renames it", [monty, { type: "pick-method", method: "offset" }], "Monty pup"],
    [
      "another method renames it again",
      [
        monty,
        { type: "pick-method", method: "offset" },
        { type: "edit-from-review", step: "propagation-method" },
        { type: "pick-method", method: "leaf" },
      ],
      "Monty leaf cutting",
    ],
    [
      "a typed name is kept through a method change",
      [
        monty,
        { type: "pick-method", method: "offset" },
        { type: "draft", fields: { name: "Little Monty" } },
        { type: "pick-method", method: "division" },
      ],
      "Little Monty",
    ],
    [
      "a typed name is kept when the parent changes",
      [{ type: "draft", fields: { name: "Sprout" } }, monty],
      "Sprout",
    ],
    [
      "a cleared name takes the method's default",
      [
        monty,
        { type: "draft", fields: { name: "  " } },
        { type: "pick-method", method: "division" },
      ],
      "Monty division",
    ],
    ["switching to seed names a seedling", [monty, { type: "switch-to-seed" }], "Monty seedling"],
  ] as const)("%s", (_, events, name) => {
    expect(run([...events]).data.name).toBe(name);
  });

  it("keeps the species when a parent has none, and takes the parent's otherwise", () => {
    const typed = run([{ type: "draft", fields: { species: "Ficus" } }]);
    expect(next(typed, { ...monty, species: null }).data.species).toBe("Ficus");
    expect(next(typed, monty).data.species).toBe("Monstera");
  });

  it("switching to seed keeps the species on the seed path", () => {
    const state = run([monty, { type: "switch-to-seed" }]);
    expect([state.step, state.data.type, state.data.species]).toEqual([
      "seed-identity",
      "seed",
      "Monstera",
    ]);
  });

  it("a seed identity trims and goes on, or back to the review it came from", () => {
    const identity: GrowEvent = { type: "set-seed-identity", name: " Basil ", species: " Ocimum " };
    const onward = run([{ type: "pick-type", growType: "seed" }, identity]);
    expect([onward.step, onward.data.name, onward.data.species]).toEqual([
      "seed-env",
      "Basil",
      "Ocimum",
    ]);
    const detour = run([{ type: "edit-from-review", step: "seed-identity" }, identity], onward);
    expect([detour.step, detour.fromReview]).toEqual(["confirm", false]);
  });

  it("a draft remembers which fields were typed", () => {
    const state = run([
      { type: "draft", fields: { name: "a" } },
      { type: "draft", fields: { name: "ab", location: "Hall" } },
    ]);
    expect(state.edited).toEqual(["name", "location"]);
  });
});

describe("back", () => {
  const at = (step: GrowState["step"], type: GrowState["data"]["type"], fromReview = false) => ({
    ...INITIAL_STATE,
    step,
    fromReview,
    data: { ...INITIAL_STATE.data, type },
  });

  it.each([
    ["choice", null, false, false, null],
    ["propagation-select", "propagation", false, false, "choice"],
    ["propagation-method", "propagation", false, false, "propagation-select"],
    ["propagation-method", "propagation", false, true, null],
    ["seed-identity", "seed", false, false, "choice"],
    ["seed-identity", "seed", false, true, null],
    ["seed-env", "owned", false, false, "seed-identity"],
    ["confirm", "propagation", false, false, "propagation-method"],
    ["confirm", "seed", false, false, "seed-env"],
    ["seed-identity", "seed", true, false, "confirm"],
    ["propagation-select", "propagation", true, true, "confirm"],
  ] as const)(
    "%s (%s, from review %s, preselected %s) goes to %s",
    (step, type, fromReview, preselected, target) => {
      expect(back(at(step, type, fromReview), preselected)?.step ?? null).toBe(target);
    },
  );
});

describe("isDirty", () => {
  it.each([
    ["nothing typed", [], false],
    ["a typed name", [{ type: "draft", fields: { name: "Fern" } }], true],
    ["a name typed and cleared", [{ type: "draft", fields: { name: "   " } }], false],
    [
      "a default name from a parent",
      [{ type: "pick-type", growType: "propagation" }, monty],
      false,
    ],
  ] as const)("%s", (_, events, dirty) => {
    expect(isDirty(run([...events]))).toBe(dirty);
  });
});

describe("entry from the address", () => {
  it.each([
    ["", "choice", false, null],
    ["?type=propagation&parentId=p1&parentName=Monty", "propagation-method", true, "Monty cutting"],
    [
      "?type=propagation&parentId=p1&parentName=Monty&method=leaf",
      "confirm",
      true,
      "Monty leaf cutting",
    ],
    [
      "?type=propagation&parentId=p1&parentName=Monty&method=grafting",
      "propagation-method",
      true,
      "Monty cutting",
    ],
    ["?type=propagation&parentName=Monty", "choice", false, null],
    ["?type=seed&parentId=p1&parentName=Monty", "choice", false, null],
    ["?type=owned&location=Kitchen", "seed-identity", true, null],
    ["?type=owned&location=%20%20", "choice", false, null],
  ])("%s", (search, step, preselected, name) => {
    const start = growStart(readGrowEntry(new URLSearchParams(search)));
    expect([start.state.step, start.preselected]).toEqual([step, preselected]);
    if (name) expect(start.state.data.name).toBe(name);
  });

  it("keys the entry by type, parent, method and zone", () => {
    const entry = readGrowEntry(
      new URLSearchParams("?type=propagation&parentId=p1&parentName=M&method=leaf"),
    );
    expect(growEntryKey(entry)).toBe('["propagation","p1","leaf",null]');
  });

  it("places an owned plant in the zone it came with, as nothing typed", () => {
    const { state } = growStart(readGrowEntry(new URLSearchParams("?type=owned&location=Kitchen")));
    expect(state.data).toMatchObject({ type: "owned", location: "Kitchen" });
    expect(isDirty(state)).toBe(false);
    expect(back(state, true)).toBeNull();
  });

  it.each([
    [{ type: "owned", location: "Sun room" }, "/grow?type=owned&location=Sun+room"],
    [
      { type: "propagation", parentId: "p1", parentName: "Monty", method: "leaf" as const },
      "/grow?type=propagation&parentId=p1&parentName=Monty&method=leaf",
    ],
    [
      { type: "propagation", parentId: "p1", parentSpecies: null },
      "/grow?type=propagation&parentId=p1",
    ],
    [{}, "/grow"],
  ])("addresses %o as %s, and reads it back", (entry, href) => {
    expect(growHref(entry)).toBe(href);
    const read = readGrowEntry(new URL(href, "http://page").searchParams);
    for (const [name, value] of Object.entries(entry))
      expect(read[name as keyof typeof read]).toBe(value ?? null);
  });
});

describe("texts", () => {
  it.each([
    [INITIAL_STATE, "Step 1 of 4", "Begin a new growth chapter."],
    [run([{ type: "pick-type", growType: "propagation" }]), "Step 2 of 4", "Propagation protocol."],
    [run([{ type: "pick-type", growType: "seed" }]), "Step 2 of 4", "Seed cultivation."],
    [
      run([{ type: "pick-type", growType: "owned" }]),
      "Step 2 of 4",
      "A specimen you already keep.",
    ],
    [withPreselectedParent("p", "M", null), "Step 3 of 4", "Propagation protocol."],
    [run([monty, { type: "pick-method", method: "leaf" }]), "Step 4 of 4", "Commit to growth."],
  ])("header %#", (state, eyebrow, title) => {
    expect(headerCopy(state, t)).toMatchObject({ eyebrow, title });
  });

  it("summarises each path with the steps that change it", () => {
    const propagation = run([
      { type: "pick-type", growType: "propagation" },
      monty,
      { type: "pick-method", method: "offset" },
    ]);
    expect(describeSummary(propagation, t).map((row) => [row.label, row.value, row.step])).toEqual([
      ["Type", "Propagation", "choice"],
      ["Parent", "Monty", "propagation-select"],
      ["Method", "Offset / pup", "propagation-method"],
    ]);
    const owned = run([
      { type: "pick-type", growType: "owned" },
      { type: "set-seed-identity", name: "Fern", species: "Nephrolepis" },
      { type: "set-seed-env", location: "", light: "low", humidity: "high" },
    ]);
    expect(describeSummary(owned, t).map((row) => row.value)).toEqual([
      "Already owned",
      "Fern",
      "Nephrolepis",
      "Not set",
      "Low light",
      "High",
    ]);
  });

  it.each([
    ["northern", 4, "Nature is on your side"],
    ["northern", 0, "Start indoors with warmth"],
    ["northern", 9, "Monitor conditions closely"],
    ["southern", 0, "Nature is on your side"],
    ["southern", 6, "Start indoors with warmth"],
  ] as const)("sowing in the %s hemisphere in month %i", (hemisphere, month, title) => {
    expect(t(getSowingAdvisory(hemisphere, new Date(2026, month, 10)).titleKey)).toBe(title);
  });

  it("numbers the steps of both paths alike", () => {
    expect(
      ["choice", "seed-identity", "propagation-method", "confirm"].map((s) =>
        stepIndex(s as GrowState["step"]),
      ),
    ).toEqual([1, 2, 3, 4]);
    expect(defaultOffspringName({ ...INITIAL_STATE.data, parentName: "Monty" })).toBe(
      "Monty cutting",
    );
  });
});
