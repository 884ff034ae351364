// @vitest-environment node
import { describe, expect, it } from "vitest";
import { authErrorKey, isCancelledAuth } from "@features/auth/auth-errors";

const error = (message: string, extra: { code?: string; status?: number } = {}) =>
  Object.assign(new Error(message), extra);

describe("authErrorKey", () => {
  // In table order; where two rows could match, the earlier one must win.
  it.each([
    [error("x", { code: "email_not_confirmed" }), "email_not_confirmed"],
    [error("Email not confirmed"), "email_not_confirmed"],
    [error("Email not confirmed: invalid", { status: 429 }), "email_not_confirmed"],
    [error("x", { code: "invalid_credentials" }), "invalid_credentials"],
    [error("Invalid login credentials"), "invalid_credentials"],
    [error("INVALID CREDENTIALS"), "invalid_credentials"],
    [error("x", { code: "same_password" }), "update_password_same"],
    [error("New password should be different from the old password."), "update_password_same"],
    [error("x", { code: "user_already_exists" }), "email_already_exists"],
    [error("User already registered"), "email_already_exists"],
    [error("A user with this email address already exists"), "email_already_exists"],
    [error("x", { code: "weak_password" }), "error_weak_password"],
    [error("Password should be at least 12 characters."), "error_weak_password"],
    [error("Weak password"), "error_weak_password"],
    [error("x", { status: 429 }), "error_rate_limited"],
    [error("x", { code: "over_email_send_rate_limit" }), "error_rate_limited"],
    [error("Email rate limit exceeded"), "error_rate_limited"],
    [error("Too many requests"), "error_rate_limited"],
    [error("Failed to fetch"), "error_network"],
    [error("Network request failed"), "error_network"],
    [error("NetworkError when attempting to fetch resource."), "error_network"],
    [error("Load failed"), "error_network"],
    [error("Too many requests: failed to fetch"), "error_rate_limited"],
    [error("Invalid token"), "invalid_credentials"],
    [error("Failed to fetch: invalid"), "error_network"],
    [error("Something else"), "error_unknown"],
    [null, "error_unknown"],
    ["plain text", "error_unknown"],
    [{ message: 42, code: 7 }, "error_unknown"],
  ])("%o → %s", (failure, key) => {
    expect(authErrorKey(failure)).toBe(key);
  });
});

describe("isCancelledAuth", () => {
  it.each([
    [error("x", { code: "ERR_REQUEST_CANCELED" }), true],
    [error("x", { code: "err_canceled" }), true],
    [error("The user canceled the sign-in"), true],
    [error("Sign-in was cancelled"), true],
    [error("Failed to fetch"), false],
    [null, false],
  ])("%o → %s", (failure, cancelled) => {
    expect(isCancelledAuth(failure)).toBe(cancelled);
  });
});
