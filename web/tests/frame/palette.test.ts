import { Leaf } from "lucide-react";
import { describe, expect, it } from "vitest";
import { getDict } from "@core/i18n/english";
import {
  FEEDBACK_SOURCE_TTL_MS,
  rememberFeedbackSource,
  takeFeedbackSource,
} from "@features/account/feedback-source";
import { buildPaletteEntries, type PaletteEntry } from "@frame/palette/palette-entries";
import { filterPalette, groupMatches, moveHighlight } from "@frame/palette/palette-filter";
import { isPaletteShortcut, paletteShortcutText } from "@frame/palette/shortcut-text";

const dict = getDict("sanctuary");
const plants = [
  { id: "p1", name: "Monstera", species: "Monstera deliciosa" },
  { id: "p2", name: "Fern by the window", species: "Nephrolepis exaltata" },
];

describe("the palette's entries", () => {
  const entries = buildPaletteEntries(dict, plants);

  it("lists pages, settings, plants and actions in that order", () => {
    expect(entries.map((entry) => entry.key)).toEqual([
      "page-brief",
      "page-care",
      "page-care-sensors",
      "page-care-propagation",
      "page-sanctuary",
      "page-identify",
      "page-settings",
      "section-profile",
      "section-notifications",
      "section-preferences",
      "section-places",
      "section-away",
      "section-sensors",
      "section-privacy",
      "section-archived",
      "section-feedback",
      "plant-p1",
      "plant-p2",
      "action-identify",
      "action-grow",
      "action-theme",
      "action-feedback",
    ]);
  });

  it("carries each entry's detail and target", () => {
    const byKey = (key: string) => entries.find((entry) => entry.key === key)!;
    expect([byKey("page-care-sensors").detail, byKey("page-care-sensors").href]).toEqual([
      "Care",
      "/care-sensors",
    ]);
    expect([
      byKey("section-privacy").label,
      byKey("section-privacy").detail,
      byKey("section-privacy").href,
    ]).toEqual(["Privacy & data", "Guardian Clearance", "/guardian?section=privacy"]);
    expect([byKey("plant-p1").detail, byKey("plant-p1").href]).toEqual([
      "Monstera deliciosa",
      "/specimen/p1",
    ]);
    expect([byKey("action-theme").detail, byKey("action-theme").href]).toEqual([
      "Appearance: Light, Dark, System",
      "/guardian?section=profile",
    ]);
    expect(byKey("action-feedback")).toMatchObject({
      label: "Report a problem",
      detail: "Bug, crash, or something broken, plus ideas",
      href: "/guardian?section=feedback",
    });
  });
});

const made = (count: number, group: PaletteEntry["group"], label = "Plant"): PaletteEntry[] =>
  Array.from({ length: count }, (_, at) => ({
    key: `${group}-${at}`,
    label: `${label} ${at}`,
    icon: Leaf,
    href: `/x/${at}`,
    group,
  }));

describe("palette filtering", () => {
  const entries = buildPaletteEntries(dict, plants);

  it.each([
    ["", 22],
    ["   ", 22],
    ["SENS", 2],
    ["  care ", 4],
    ["deliciosa", 1],
    ["guardian clearance", 10],
    ["zzz", 0],
  ])("%j matches %i entries", (query, count) => {
    expect(filterPalette(entries, query)).toHaveLength(count);
  });

  it.each([
    ["password", ["section-profile"]],
    ["theme", ["section-profile"]],
    ["delete account", ["section-privacy"]],
    ["account delete", ["section-privacy"]],
    ["export", ["section-privacy"]],
    ["sessions", ["section-privacy"]],
  ])("the everyday word %j finds the section %j", (query, keys) => {
    const found = filterPalette(entries, query)
      .filter((entry) => entry.group === "settings")
      .map((entry) => entry.key);
    expect(found).toEqual(keys);
  });

  it("puts what the query names before what it only describes", () => {
    const found = filterPalette(entries, "report").map((entry) => entry.key);
    expect(found).toEqual(["action-feedback", "section-feedback"]);
  });

  it("finds every settings section by the word settings", () => {
    const found = filterPalette(entries, "settings").filter((entry) => entry.group === "settings");
    expect(found).toHaveLength(9);
  });

  it("shows at most 24 of 30 matches", () => {
    const many = made(30, "plants");
    expect(filterPalette(many, "plant").map((entry) => entry.key)).toEqual(
      many.slice(0, 24).map((entry) => entry.key),
    );
  });

  it("groups matches in the order each group first appears", () => {
    const mixed = [
      ...made(1, "actions", "Fern"),
      ...made(1, "pages", "Fern"),
      ...made(1, "actions", "Fern"),
    ];
    mixed[2] = { ...mixed[2]!, key: "actions-late" };
    expect(
      groupMatches(filterPalette(mixed, "fern")).map((section) => [
        section.group,
        section.entries.map((e) => e.key),
      ]),
    ).toEqual([
      ["actions", ["actions-0", "actions-late"]],
      ["pages", ["pages-0"]],
    ]);
  });

  it.each([
    [0, 1, 24, 1],
    [23, 1, 24, 0],
    [0, -1, 24, 23],
    [5, -1, 24, 4],
    [0, 1, 0, 0],
  ] as const)("from row %i, %i with %i rows → %i", (at, delta, count, next) => {
    expect(moveHighlight(at, delta, count)).toBe(next);
  });
});

describe("the palette shortcut", () => {
  it.each([
    ["MacIntel", "⌘K"],
    ["iPhone", "⌘K"],
    ["iPad", "⌘K"],
    ["Linux x86_64", "Ctrl K"],
    ["Win32", "Ctrl K"],
  ])("on %s reads %s", (platform, text) => {
    expect(paletteShortcutText(platform)).toBe(text);
  });

  it.each([
    [{ key: "k", ctrlKey: true, metaKey: false }, true],
    [{ key: "K", ctrlKey: false, metaKey: true }, true],
    [{ key: "k", ctrlKey: false, metaKey: false }, false],
    [{ key: "j", ctrlKey: true, metaKey: false }, false],
  ])("%j toggles: %s", (event, toggles) => {
    expect(isPaletteShortcut(event)).toBe(toggles);
  });
});

describe("the feedback source", () => {
  it.each([
    [0, "/care"],
    [FEEDBACK_SOURCE_TTL_MS, "/care"],
    [FEEDBACK_SOURCE_TTL_MS + 1, undefined],
    [-1, undefined],
  ])("taken %i ms later gives %s, once", (later, expected) => {
    rememberFeedbackSource("/care", 1_000_000);
    expect(takeFeedbackSource(1_000_000 + later)).toBe(expected);
    expect(takeFeedbackSource(1_000_000 + later)).toBeUndefined();
  });

  it("does not remember a blank path", () => {
    rememberFeedbackSource("  ", 0);
    expect(takeFeedbackSource(0)).toBeUndefined();
  });
});
