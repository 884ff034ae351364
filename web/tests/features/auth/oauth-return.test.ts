import { beforeEach, describe, expect, it } from "vitest";
import {
  OAUTH_RETURN_KEY,
  rememberOAuthReturn,
  takeOAuthReturn,
} from "@features/auth/oauth-return";
import {
  OAUTH_SIGNUP_INTENT_KEY,
  rememberSignUpIntent,
  takeSignUpIntent,
} from "@features/auth/oauth-signup-intent";

const NOW = Date.parse("2026-03-10T12:00:00Z");
const MINUTE = 60_000;

beforeEach(() => {
  window.sessionStorage.clear();
  window.localStorage.clear();
});

describe("the OAuth return destination", () => {
  it.each([
    [0, "/care?tab=due"],
    [15 * MINUTE, "/care?tab=due"],
    [15 * MINUTE + 1, null],
    [-1, null],
  ])("remembered %i ms before it is taken → %j", (age, expected) => {
    rememberOAuthReturn("/care?tab=due", NOW - age);
    expect(takeOAuthReturn(NOW)).toBe(expected);
    expect(window.sessionStorage.getItem(OAUTH_RETURN_KEY)).toBeNull();
  });

  it.each([
    ['{"next":"//evil.example","storedAt":0}'],
    ['{"next":"/care","storedAt":"0"}'],
    ["not json"],
  ])("discards %s", (raw) => {
    window.sessionStorage.setItem(OAUTH_RETURN_KEY, raw);
    expect(takeOAuthReturn(MINUTE)).toBeNull();
    expect(window.sessionStorage.getItem(OAUTH_RETURN_KEY)).toBeNull();
  });
});

describe("the provider sign-up intent", () => {
  const DAY = 24 * 60 * MINUTE;
  it.each([
    // [age of the intent, account created relative to storedAt, opted in, expected]
    [MINUTE, 0, true, { marketingEmail: true }],
    [MINUTE, -5 * MINUTE, true, { marketingEmail: true }],
    [MINUTE, -5 * MINUTE - 1, true, null],
    [MINUTE, -2 * DAY, true, null],
    [30 * MINUTE - 1, 0, true, { marketingEmail: true }],
    [30 * MINUTE, 0, true, null],
    [MINUTE, 0, false, { marketingEmail: false }],
  ])("aged %i ms, account made %i ms from it, opted in %s → %j", (age, made, optedIn, expected) => {
    const storedAt = NOW - age;
    rememberSignUpIntent("google", optedIn, storedAt);
    const created_at = new Date(storedAt + made).toISOString();
    expect(takeSignUpIntent({ created_at }, NOW)).toEqual(expected);
    expect(window.localStorage.getItem(OAUTH_SIGNUP_INTENT_KEY)).toBeNull();
  });

  it("stores the product-news choice only when the user opted in", () => {
    rememberSignUpIntent("apple", false, NOW);
    expect(JSON.parse(window.localStorage.getItem(OAUTH_SIGNUP_INTENT_KEY)!)).toEqual({
      provider: "apple",
      storedAt: NOW,
    });
    rememberSignUpIntent("google", true, NOW);
    expect(JSON.parse(window.localStorage.getItem(OAUTH_SIGNUP_INTENT_KEY)!)).toEqual({
      provider: "google",
      storedAt: NOW,
      marketingEmail: true,
    });
  });
});
