import { authErrorKey } from "./auth-errors";
import { weakPasswordErrorKey } from "./password-policy";

export type FailureField = "password" | "form";

/**
 * The refusals every password form words alike: a password the backend finds weak, pacing and
 * an unreachable backend. Anything else is the form's own to word.
 */
export function sharedPasswordFormFailure(error: unknown): [FailureField, string] | null {
  switch (authErrorKey(error)) {
    case "error_weak_password":
      return ["password", weakPasswordErrorKey(error)];
    case "error_rate_limited":
      return ["form", "errors.error_rate_limited"];
    case "error_network":
      return ["form", "errors.error_network"];
    default:
      return null;
  }
}
