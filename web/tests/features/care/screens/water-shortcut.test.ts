import { describe, expect, it } from "vitest";
import { waterShortcutOutcome } from "@features/care/screens/water-shortcut";

const ID = "0b6f7f8e-2d4c-4a47-9a39-6c1f8a0e5d21";

describe("the quick-water address", () => {
  it.each([
    [undefined, "ready", { kind: "redirect", to: "/care" }],
    [ID, "loading", { kind: "loading" }],
    [ID, "ready", { kind: "redirect", to: `/specimen/${ID}?hydrate=1` }],
    [ID, "failed", { kind: "redirect", to: `/specimen/${ID}` }],
    [ID, "not-found", { kind: "missing" }],
    ["a/b", "failed", { kind: "redirect", to: "/specimen/a%2Fb" }],
  ] as const)("id %s, specimen %s → %j", (id, specimen, outcome) => {
    expect(waterShortcutOutcome(id, specimen)).toEqual(outcome);
  });
});
