import { useRef, useState, type FormEvent } from "react";
import { authErrorKey } from "./auth-errors";
import { isValidEmail } from "./email";
import { useRedirectIfAuthenticated } from "./use-redirect-if-authenticated";

type Field = "email" | "password";

export interface SignInFailure {
  /** An `auth` text key. */
  messageKey: string;
  /** Set when the address still awaits confirmation: where to resend the e-mail. */
  resendHref?: string;
}

function fieldError(email: string, password: string): [Field, string] | null {
  if (email.trim() === "") return ["email", "validation.emailRequired"];
  if (!isValidEmail(email)) return ["email", "validation.emailInvalid"];
  if (password === "") return ["password", "validation.passwordRequired"];
  return null;
}

/** Whether an edit fixed the field that carried the error: its own rule now passes. */
export function signInFieldFixed(field: Field, email: string, password: string): boolean {
  const invalid = fieldError(email, password);
  return invalid?.[0] !== field;
}

const SHOWN_AS_IS = new Set(["error_rate_limited", "error_network", "invalid_credentials"]);

export function useSignIn(fallback: string) {
  const auth = useRedirectIfAuthenticated(fallback);
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [remember, setRemember] = useState(true);
  const [busy, setBusy] = useState(false);
  const [fieldErrors, setFieldErrors] = useState<Partial<Record<Field, string>>>({});
  const [failure, setFailure] = useState<SignInFailure | null>(null);
  const inFlight = useRef(false);

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (inFlight.current) return;
    setFailure(null);
    const invalid = fieldError(email, password);
    setFieldErrors(invalid ? { [invalid[0]]: invalid[1] } : {});
    if (invalid) return;
    inFlight.current = true;
    setBusy(true);
    const address = email.trim();
    try {
      // Success needs nothing here: the new session moves the screen on.
      await auth.signInWithPassword(address, password, { remember });
    } catch (error) {
      const key = authErrorKey(error);
      if (key === "email_not_confirmed") {
        setFailure({
          messageKey: "errors.email_not_confirmed",
          resendHref: `/verify-email?email=${encodeURIComponent(address)}`,
        });
      } else {
        setFailure({ messageKey: `errors.${SHOWN_AS_IS.has(key) ? key : "error_unknown"}` });
      }
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  function edit(field: Field, nextEmail: string, nextPassword: string) {
    setEmail(nextEmail);
    setPassword(nextPassword);
    if (fieldErrors[field] && signInFieldFixed(field, nextEmail, nextPassword)) setFieldErrors({});
  }

  return {
    email,
    setEmail: (value: string) => edit("email", value, password),
    password,
    setPassword: (value: string) => edit("password", email, value),
    remember,
    setRemember,
    busy,
    fieldErrors,
    failure,
    submit,
  };
}
