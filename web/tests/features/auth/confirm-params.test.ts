// @vitest-environment node
import { describe, expect, it } from "vitest";
import { DESKTOP_OAUTH_RETURN_URL } from "@core/config/settings";
import { destinationAfterConfirm, parseConfirmParams } from "@features/auth/confirm-params";

const hash16 = "abcdefghij_-0123";

describe("parseConfirmParams", () => {
  it.each([
    [
      `token_hash=${hash16}&type=signup`,
      { valid: true, tokenHash: hash16, type: "signup", forDesktop: false },
    ],
    [`token_hash=${hash16}`, { valid: true, tokenHash: hash16, type: "email", forDesktop: false }],
    [
      `token_hash=%20${hash16}%20&type=%20recovery%20`,
      { valid: true, tokenHash: hash16, type: "recovery", forDesktop: false },
    ],
    [
      `token_hash=${hash16}&token_hash=short&type=email&type=bogus`,
      { valid: true, tokenHash: hash16, type: "email", forDesktop: false },
    ],
    [
      `token_hash=${"a".repeat(256)}`,
      { valid: true, tokenHash: "a".repeat(256), type: "email", forDesktop: false },
    ],
    [
      `token_hash=${hash16}&type=signup&redirect_to=${encodeURIComponent(DESKTOP_OAUTH_RETURN_URL)}`,
      { valid: true, tokenHash: hash16, type: "signup", forDesktop: true },
    ],
    [
      `token_hash=${hash16}&type=recovery&redirect_to=${encodeURIComponent(DESKTOP_OAUTH_RETURN_URL)}x`,
      { valid: true, tokenHash: hash16, type: "recovery", forDesktop: false },
    ],
    [
      `token_hash=${hash16}&redirect_to=${encodeURIComponent("http://127.0.0.1:5173/sanctuary")}`,
      { valid: true, tokenHash: hash16, type: "email", forDesktop: false },
    ],
    [`token_hash=${hash16.slice(1)}`, { valid: false }],
    [`token_hash=${"a".repeat(257)}`, { valid: false }],
    [`token_hash=abcdefghij.k0123`, { valid: false }],
    [`token_hash=${hash16}&type=magiclink`, { valid: false }],
    [`token_hash=${hash16}&type=invite`, { valid: false }],
    [`type=signup`, { valid: false }],
    [``, { valid: false }],
  ])("%s", (query, expected) => {
    expect(parseConfirmParams(new URLSearchParams(query))).toEqual(expected);
  });

  it("sends a recovery to the new-password screen and every other confirmation to the collection", () => {
    expect(destinationAfterConfirm("recovery")).toBe("/update-password");
    expect(destinationAfterConfirm("signup")).toBe("/sanctuary");
    expect(destinationAfterConfirm("email")).toBe("/sanctuary");
  });
});
