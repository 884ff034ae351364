import { describe, expect, it } from "vitest";
import {
  deriveSanctuaryHeader,
  greetingName,
  type HeaderContext,
} from "@features/sanctuary/model/header";
import { SANCTUARY_LABELS as labels } from "@features/sanctuary/model/labels";
import type { PresentedSpecimen } from "@features/sanctuary/model/present-specimen";

type Item = Pick<PresentedSpecimen, "status" | "vitality">;
const context = (change: Partial<HeaderContext> = {}): HeaderContext => ({
  sanctuaryName: null,
  firstName: "Ada",
  hour: 9,
  ...change,
});

describe("deriveSanctuaryHeader", () => {
  const thriving: Item = { status: "thriving", vitality: 90 };
  const attention: Item = { status: "attention", vitality: 30 };
  const observed: Item = { status: "observation", vitality: null };

  it.each<
    [
      string,
      Item[],
      boolean,
      Partial<HeaderContext>,
      Partial<ReturnType<typeof deriveSanctuaryHeader>>,
    ]
  >([
    [
      "while loading",
      [],
      true,
      { sanctuaryName: "  The Jungle " },
      { eyebrow: "The Jungle · Loading", subtitle: "\u00a0", ring: null, ringTone: "muted" },
    ],
    [
      "an empty collection",
      [],
      false,
      {},
      {
        eyebrow: "Sanctuary · 0 Specimens",
        subtitle: "Add your first specimen to begin building your ecosystem.",
        ring: null,
      },
    ],
    [
      "one plant, holding",
      [thriving],
      false,
      { sanctuaryName: "   " },
      {
        eyebrow: "Sanctuary · 1 Specimen",
        subtitle: "Every specimen is holding its vitality.",
        ring: 90,
        ringTone: "primary",
      },
    ],
    [
      "one needs a look",
      [thriving, attention],
      false,
      {},
      { subtitle: "1 specimen needs a look.", ring: 60, ringTone: "warning" },
    ],
    [
      "several need a look; the unscored do not count in the ring",
      [attention, observed],
      false,
      {},
      { subtitle: "2 specimens need a look.", ring: 30, ringTone: "destructive" },
    ],
  ])("%s", (_, specimens, loading, change, expected) => {
    expect(deriveSanctuaryHeader(specimens, loading, labels, context(change))).toMatchObject(
      expected,
    );
  });

  it.each([
    [0, "Ada", "Good morning, Ada."],
    [11, "Ada", "Good morning, Ada."],
    [12, "Ada", "Good afternoon, Ada."],
    [17, null, "Good afternoon."],
    [18, "Ada", "Good evening, Ada."],
    [23, "Ada", "Good evening, Ada."],
  ])("at %i o'clock %s is greeted %s", (hour, firstName, headline) => {
    expect(deriveSanctuaryHeader([], false, labels, context({ hour, firstName })).headline).toBe(
      headline,
    );
  });
});

describe("greetingName", () => {
  it.each([
    [["Ada Lovelace", "Bob"], "Ada"],
    [["  ", "ada@example.com", "Grace Hopper"], "Grace"],
    [[null, 7, "Linus,"], "Linus"],
    [["Ada:; Byron"], "Ada"],
    [[], null],
    [["someone@example.org"], null],
  ])("%o greets %s", (candidates, name) => {
    expect(greetingName(candidates)).toBe(name);
  });
});
