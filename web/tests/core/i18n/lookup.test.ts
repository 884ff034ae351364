import { describe, expect, it } from "vitest";
import { lookup, translate, type Dictionary } from "@core/i18n/dictionary";
import { getDict, tEn } from "@core/i18n/english";

const english: Dictionary = {
  a: { b: "English a.b", c: "English a.c" },
  links: ["first", "second"],
  plain: "English plain",
  nested: { deeper: { text: "English deeper" } },
};

const german: Dictionary = {
  a: { b: { notText: "a group where English has a text" }, c: "Deutsch a.c" },
  plain: "Deutsch plain",
};

describe("lookup chain", () => {
  it.each<[string, string | undefined, string]>([
    ["a.c", undefined, "Deutsch a.c"],
    ["plain", undefined, "Deutsch plain"],
    ["a.b", undefined, "English a.b"],
    ["nested.deeper.text", undefined, "English deeper"],
    ["links.1", undefined, "second"],
    ["nested.deeper", "Fallback", "Fallback"],
    ["missing.key", "Fallback", "Fallback"],
    ["missing.key", undefined, "missing.key"],
    ["plain.more", undefined, "plain.more"],
    ["a", undefined, "a"],
    ["", undefined, ""],
    ["constructor", undefined, "constructor"],
    ["a.toString", undefined, "a.toString"],
    ["links.length", undefined, "links.length"],
  ])("t(%j, %j) → %j", (key, fallback, expected) => {
    expect(translate([german, english], key, fallback)).toBe(expected);
  });

  it("ends at the key when the only table lacks it", () => {
    expect(translate([english], "a.missing")).toBe("a.missing");
    expect(lookup(undefined, "a.b")).toBeUndefined();
  });
});

describe("tEn", () => {
  it.each<[Parameters<typeof tEn>, string]>([
    [["sanctuary", "dataError.eyebrow"], "Couldn't reach the cloud"],
    [["auth", "errors.invalid_credentials"], "Invalid email or password."],
    [["marketing", "edge.notFound.title"], "This specimen is not in the index."],
    [["plants", "relative"], "relative"],
    [["auth", "signIn.nope", "Sign in"], "Sign in"],
    [["consent", "banner.title"], "banner.title"],
  ])("tEn(%j) → %j", (args, expected) => {
    expect(tEn(...args)).toBe(expected);
  });

  it("reads the table getDict returns", () => {
    expect(getDict("sanctuary").dataError.retrying).toBe("Trying again…");
  });
});
