// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  missingPasswordRule,
  PASSWORD_SYMBOLS,
  passwordRuleItems,
  scorePassword,
  weakPasswordErrorKey,
} from "@features/auth/password-policy";
import { tEn } from "@core/i18n/english";
import { passwordPolicyErrorKey } from "@features/auth/password-policy";

describe("the password policy", () => {
  it.each([
    ["Abcdefgh1!xy", null, ""],
    ["Abcdefg1!xy", "length", "Use at least 12 characters."],
    ["ABCDEFGH1!XY", "lower", "Add a lowercase letter."],
    ["abcdefghij1!klmnopq7", "upper", "Add an uppercase letter."],
    ["Abcdefghij!k", "digit", "Add a number."],
    ["Abcdefghij1k", "symbol", "Add a symbol, such as ? _ or #."],
    ["Abcdefghij1 k", "symbol", "Add a symbol, such as ? _ or #."],
    ["Abcdefghij1é", "symbol", "Add a symbol, such as ? _ or #."],
    ["", "length", "Use at least 12 characters."],
  ])("%j misses %s", (password, rule, message) => {
    const missing = missingPasswordRule(password);
    expect(missing).toBe(rule);
    if (missing) expect(tEn("auth", passwordPolicyErrorKey(missing))).toBe(message);
  });

  it("counts exactly the 32 ASCII punctuation characters as symbols", () => {
    const printable = Array.from({ length: 95 }, (_, at) => String.fromCharCode(32 + at));
    const punctuation = printable.filter((c) => /[^A-Za-z0-9 ]/.test(c));
    expect([...PASSWORD_SYMBOLS].sort()).toEqual(punctuation.sort());
    expect(PASSWORD_SYMBOLS).toHaveLength(32);
  });

  it.each([
    ["", 0],
    ["Ab1!", 1],
    ["abcdefghijkl", 1],
    ["Abcdefgh1!xy", 4],
    ["Abcdefghijkl1", 2],
    ["abcdefghijkl1!xyz", 2],
    ["Abcdefghijk1!", 4],
    ["Abcdefghijklmn!x", 2],
    ["Abcdefghijkl1!xy", 4],
    ["abcdefghijklmnop", 2],
    ["ABCDEFGHIJKLM!1p", 4],
  ])("scores %j as %i", (password, score) => {
    expect(scorePassword(password)).toBe(score);
  });

  it("marks each checklist line for the password as typed", () => {
    expect(passwordRuleItems("abc1").map((item) => [tEn("auth", item.labelKey), item.met])).toEqual(
      [
        ["At least 12 characters.", false],
        ["One lowercase letter.", true],
        ["One uppercase letter.", false],
        ["One number.", true],
        ["One symbol, such as ? _ or #.", false],
      ],
    );
  });

  it.each([
    [
      { reasons: ["pwned"] },
      "This password has appeared in a data breach. Choose a different one.",
    ],
    [
      { reasons: ["length", "characters"] },
      "Use at least 12 characters, with a lowercase letter, an uppercase letter, a number and a symbol.",
    ],
    [
      new Error("weak"),
      "Use at least 12 characters, with a lowercase letter, an uppercase letter, a number and a symbol.",
    ],
  ])("explains a backend refusal %j", (error, message) => {
    expect(tEn("auth", weakPasswordErrorKey(error))).toBe(message);
  });
});
