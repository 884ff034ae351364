import { describe, expect, it } from "vitest";
import { translate, type Dictionary } from "@core/i18n/dictionary";
import { fillPlaceholder, fillTemplate } from "@core/i18n/fill-template";
import { pluralKey, tCount } from "@core/i18n/plural";

describe("fillTemplate", () => {
  it.each<[string, Record<string, string | number | null | undefined>, string]>([
    ["{a} and {b}", { a: "x" }, "x and "],
    ["{count} due", { count: 3 }, "3 due"],
    ["{n}/{n}", { n: 0 }, "0/0"],
    ["{snake_case1} done", { snake_case1: "all" }, "all done"],
    ["{ spaced } {with-dash} {}", { spaced: "no", "with-dash": "no" }, "{ spaced } {with-dash} {}"],
    ["{name}", { name: null }, ""],
    ["{toString} {constructor}", {}, " "],
    ["{price}", { price: "$& $1" }, "$& $1"],
    ["no placeholders", { a: "x" }, "no placeholders"],
    ["{{email}}", { email: "ada@example.org" }, "{ada@example.org}"],
  ])("fillTemplate(%j, %j) → %j", (template, values, expected) => {
    expect(fillTemplate(template, values)).toBe(expected);
  });
});

describe("fillPlaceholder", () => {
  it.each<[string, string, string | number, string]>([
    ["Go to {tab}", "tab", "Care", "Go to Care"],
    ["{count} of {count}", "count", 2, "2 of {count}"],
    ["{count} due", "n", 5, "{count} due"],
    ["Cost {value}", "value", "$& $$", "Cost $& $$"],
  ])("fillPlaceholder(%j, %j, %j) → %j", (template, name, value, expected) => {
    expect(fillPlaceholder(template, name, value)).toBe(expected);
  });
});

describe("plurals", () => {
  const table: Dictionary = {
    today: { dueOne: "{count} task due", dueOther: "{count} tasks due" },
  };
  const t = (key: string, fallback?: string) => translate([table], key, fallback);

  it.each([
    [0, "today.dueOther", "0 tasks due"],
    [1, "today.dueOne", "1 task due"],
    [2, "today.dueOther", "2 tasks due"],
    [-1, "today.dueOther", "-1 tasks due"],
    [1.5, "today.dueOther", "1.5 tasks due"],
  ])("a count of %d picks %s", (count, key, text) => {
    expect(pluralKey("today.due", count)).toBe(key);
    expect(tCount(t, "today.due", count)).toBe(text);
  });
});
