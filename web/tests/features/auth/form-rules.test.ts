// @vitest-environment node
import { describe, expect, it } from "vitest";
import { tEn } from "@core/i18n/english";
import { signInFieldFixed } from "@features/auth/use-sign-in";
import {
  errorsAfterEdit,
  signUpFailure,
  signUpFieldError,
  type SignUpValues,
} from "@features/auth/use-sign-up";
import { updatePasswordFailure } from "@features/auth/use-update-password";

const valid: SignUpValues = {
  name: "Ada",
  email: "ada@example.com",
  password: "Fern-Leaf-2719",
  termsAccepted: true,
  ageAttested: true,
  marketingEmail: false,
};

describe("a field's error after an edit", () => {
  const nameError = { name: "validation.nameRequired" };
  const emailError = { email: "validation.emailInvalid" };
  it.each([
    ["the name is filled in", nameError, "name", { name: "Ada" }, {}],
    ["the name is still blank", nameError, "name", { name: "  " }, nameError],
    ["the e-mail is still malformed", emailError, "email", { email: "ada@" }, emailError],
    ["the e-mail is fixed", emailError, "email", { email: "ada@example.com" }, {}],
    ["another field is edited", emailError, "name", { name: "Ada", email: "ada@" }, emailError],
    ["the terms are ticked", { terms: "t" }, "termsAccepted", {}, {}],
    [
      "the password changes, even to one still too weak",
      { password: "p" },
      "password",
      { password: "short" },
      {},
    ],
    ["the form-level failure stays", { form: "f" }, "email", {}, { form: "f" }],
  ] as const)("%s", (_, errors, edited, change, left) => {
    expect(errorsAfterEdit(errors, edited, { ...valid, ...change })).toEqual(left);
  });

  it.each([
    ["email", "", "secret", false],
    ["email", "ada@example.com", "", true],
    ["password", "ada@example.com", "x", true],
    ["password", "ada@example.com", "", false],
  ] as const)("sign-in: %s fixed with %j / %j → %s", (field, email, password, fixed) => {
    expect(signInFieldFixed(field, email, password)).toBe(fixed);
  });
});

const error = (message: string, extra: object = {}) => Object.assign(new Error(message), extra);

describe("the sign-up form's checks", () => {
  it.each([
    [{ name: "   ", email: "bad" }, "name", "Enter the name the Sanctuary should call you."],
    [{ email: "ada@example", password: "" }, "email", "Enter a valid email address."],
    [
      { password: "Fern-Leaf-27", termsAccepted: false },
      "terms",
      "You must accept the Terms of Service and Privacy Policy to create an account.",
    ],
    [{ password: "fern-leaf-2719", termsAccepted: false }, "password", "Add an uppercase letter."],
    [
      { termsAccepted: false, ageAttested: false },
      "terms",
      "You must accept the Terms of Service and Privacy Policy to create an account.",
    ],
    [{ ageAttested: false }, "age", "You must confirm you are 16 or older to create an account."],
    [{ marketingEmail: true }, null, ""],
  ])("%j → %s", (change, field, message) => {
    const found = signUpFieldError({ ...valid, ...change });
    expect(found?.[0] ?? null).toBe(field);
    if (found) expect(tEn("auth", found[1])).toBe(message);
  });

  it.each([
    [
      error("User already registered"),
      "email",
      "An account with this email already exists. Sign in instead.",
    ],
    [
      error("x", { code: "weak_password", reasons: ["pwned"] }),
      "password",
      "This password has appeared in a data breach. Choose a different one.",
    ],
    [
      error("x", { status: 429 }),
      "form",
      "The Sanctuary is pacing requests. Pause briefly before trying again.",
    ],
    [
      error("Failed to fetch"),
      "form",
      "The sanctuary is unreachable. Check your connection and try again.",
    ],
    [
      error("Invalid login credentials"),
      "form",
      "Something interrupted access to your Sanctuary. Try again in a moment.",
    ],
  ])("a refused sign-up %o shows at %s", (failure, field, message) => {
    const [at, key] = signUpFailure(failure);
    expect(at).toBe(field);
    expect(tEn("auth", key)).toBe(message);
  });
});

describe("a refused password update", () => {
  it.each([
    [error("Auth session missing!"), null],
    [
      error("x", { code: "same_password" }),
      ["password", "Choose a password you haven't used for this account before."],
    ],
    [
      error("x", { code: "weak_password" }),
      [
        "password",
        "Use at least 12 characters, with a lowercase letter, an uppercase letter, a number and a symbol.",
      ],
    ],
    [
      error("x", { status: 429 }),
      ["form", "The Sanctuary is pacing requests. Pause briefly before trying again."],
    ],
    [
      error("Failed to fetch"),
      ["form", "The sanctuary is unreachable. Check your connection and try again."],
    ],
    [error("boom"), ["form", "Failed to update password."]],
  ])("%o", (failure, expected) => {
    const found = updatePasswordFailure(failure);
    expect(found && [found[0], tEn("auth", found[1])]).toEqual(expected);
  });
});
