export type AuthErrorKey =
  | "email_not_confirmed"
  | "invalid_credentials"
  | "update_password_same"
  | "email_already_exists"
  | "error_weak_password"
  | "error_rate_limited"
  | "error_network"
  | "error_unknown";

interface ErrorFacts {
  message: string;
  code: string;
  status: number;
}

function factsOf(error: unknown): ErrorFacts {
  const source = (typeof error === "object" && error !== null ? error : {}) as Record<
    string,
    unknown
  >;
  const message = typeof error === "string" ? error : source.message;
  return {
    message: typeof message === "string" ? message.toLowerCase() : "",
    code: typeof source.code === "string" ? source.code.toLowerCase() : "",
    status: Number(source.status),
  };
}

const containsAny = (text: string, parts: readonly string[]) =>
  parts.some((part) => text.includes(part));

const CLASSES: readonly [AuthErrorKey, (facts: ErrorFacts) => boolean][] = [
  [
    "email_not_confirmed",
    ({ code, message }) =>
      code === "email_not_confirmed" || message.includes("email not confirmed"),
  ],
  [
    "invalid_credentials",
    ({ code, message }) =>
      code === "invalid_credentials" ||
      containsAny(message, ["invalid login", "invalid credentials"]),
  ],
  [
    "update_password_same",
    ({ code, message }) =>
      code === "same_password" || message.includes("different from the old password"),
  ],
  [
    "email_already_exists",
    ({ code, message }) =>
      code === "user_already_exists" ||
      containsAny(message, ["already registered", "already exists"]),
  ],
  [
    "error_weak_password",
    ({ code, message }) =>
      code === "weak_password" || containsAny(message, ["password should", "weak password"]),
  ],
  [
    "error_rate_limited",
    ({ code, message, status }) =>
      status === 429 ||
      code.includes("rate_limit") ||
      containsAny(message, ["rate limit", "too many"]),
  ],
  [
    "error_network",
    ({ message }) =>
      containsAny(message, [
        "failed to fetch",
        "network request failed",
        "networkerror",
        "load failed",
      ]),
  ],
  ["invalid_credentials", ({ message }) => message.includes("invalid")],
];

/** Which message a library error shows; raw messages never reach the user. */
export function authErrorKey(error: unknown): AuthErrorKey {
  const facts = factsOf(error);
  return CLASSES.find(([, matches]) => matches(facts))?.[0] ?? "error_unknown";
}

/** A provider sign-in the user walked away from: nothing to report. */
export function isCancelledAuth(error: unknown): boolean {
  const { code, message } = factsOf(error);
  return (
    code === "err_request_canceled" ||
    code === "err_canceled" ||
    containsAny(message, ["canceled", "cancelled"])
  );
}
