// @vitest-environment node
import { describe, expect, it } from "vitest";
import { isValidEmail } from "@features/auth/email";

describe("isValidEmail", () => {
  it.each([
    ["ada@example.com", true],
    ["  ada@example.com  ", true],
    ["a@b.c", true],
    ["ada.lovelace+fern@mail.example.org", true],
    ["", false],
    ["ada", false],
    ["ada@example", false],
    ["@example.com", false],
    ["ada@.com", false],
    ["ada@example.", false],
    ["ada lovelace@example.com", false],
    ["ada@@example.com", false],
  ])("%j → %s", (value, valid) => {
    expect(isValidEmail(value)).toBe(valid);
  });
});
