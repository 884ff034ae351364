import { describe, expect, it } from "vitest";
import { INITIAL_STATE, type GrowState } from "@features/propagation/grow/grow-state";
import {
  growEntryState,
  markerOf,
  parseStoredHistory,
  poppedTo,
  pushed,
  resumeHistory,
  returnedTo,
  reviewDepth,
  type StoredGrowHistory,
} from "@features/propagation/grow/grow-history";
import { next } from "@features/propagation/grow/grow-transitions";

const seed = next(INITIAL_STATE, { type: "pick-type", growType: "seed" });
const base: StoredGrowHistory = {
  key: "[null,null,null]",
  session: "s1",
  baseEntryId: "k0",
  stack: [INITIAL_STATE],
  depth: 0,
};

describe("history entries", () => {
  it.each([
    [growEntryState({ session: "s1", depth: 2 }), { session: "s1", depth: 2 }],
    [{ fhGrowStep: { session: "s1", depth: -1 } }, null],
    [{ fhGrowStep: { session: 3, depth: 1 } }, null],
    [{ other: true }, null],
    [null, null],
  ])("%j", (state, marker) => {
    expect(markerOf(state)).toEqual(marker);
  });
});

describe("stored history", () => {
  it("reads back what was written, and refuses anything else", () => {
    const written = pushed(base, seed);
    expect(parseStoredHistory(JSON.stringify(written))).toEqual(written);
    expect(parseStoredHistory("{")).toBeNull();
    expect(parseStoredHistory(JSON.stringify({ ...written, stack: [] }))).toBeNull();
    const foreign = { ...written, stack: [{ ...seed, step: "somewhere" }] };
    expect(parseStoredHistory(JSON.stringify(foreign))).toBeNull();
  });

  it.each([
    ["the same key and session", base.key, { session: "s1", depth: 1 }, 1],
    ["another entry key", '["propagation","p1",null]', { session: "s1", depth: 1 }, null],
    ["another session", base.key, { session: "s2", depth: 1 }, null],
    ["an entry without a marker", base.key, null, null],
    ["a depth beyond the stack", base.key, { session: "s1", depth: 5 }, null],
  ])("resumes with %s", (_, key, marker, depth) => {
    const resumed = resumeHistory(pushed(base, seed), key, marker);
    expect(resumed?.depth ?? null).toBe(depth);
  });

  it("a push drops the entries ahead of the current one", () => {
    const two = pushed(pushed(base, seed), seed);
    const rewound = { ...two, depth: 0 };
    const owned = next(INITIAL_STATE, { type: "pick-type", growType: "owned" });
    expect(pushed(rewound, owned).stack).toEqual([INITIAL_STATE, owned]);
  });
});

describe("moving through entries", () => {
  const typed = next(seed, { type: "draft", fields: { name: "Basil", location: "Sill" } });

  it("a pop on the same path keeps every typed field", () => {
    const history = pushed(pushed(base, seed), typed);
    const landed = poppedTo(history, 1, typed);
    expect(landed?.depth).toBe(1);
    expect(landed?.stack[1]?.data).toMatchObject({ name: "Basil", location: "Sill", type: "seed" });
  });

  it("a pop onto another path keeps only what was typed by hand", () => {
    const parented = next(next(INITIAL_STATE, { type: "pick-type", growType: "propagation" }), {
      type: "pick-parent",
      parentId: "p",
      parentName: "Monty",
      species: "Monstera",
    });
    const current: GrowState = next(next(parented, { type: "switch-to-seed" }), {
      type: "draft",
      fields: { location: "Hall" },
    });
    const history = pushed(pushed(base, parented), current);
    const landed = poppedTo(history, 1, current)?.stack[1];
    expect(landed?.data).toMatchObject({
      type: "propagation",
      name: "Monty cutting",
      location: "Hall",
    });
    expect(poppedTo(history, 7, current)).toBeNull();
  });

  it("finds the review a detour started at and returns to it", () => {
    const review = { ...typed, step: "confirm" as const };
    const detour = next(review, { type: "edit-from-review", step: "seed-env" });
    const history = pushed(pushed(pushed(base, seed), review), detour);
    expect(reviewDepth(history)).toBe(2);
    expect(reviewDepth(base)).toBeNull();
    const back = returnedTo(history, 2, review);
    expect([back.depth, back.stack.length]).toEqual([2, 3]);
  });
});
