import { useRef, useState, type FormEvent } from "react";
import { authErrorKey } from "./auth-errors";
import { isValidEmail } from "./email";
import { recoveryEmailRedirect } from "./email-redirect";
import { useRedirectIfAuthenticated } from "./use-redirect-if-authenticated";

export type ForgotPhase = "form" | "sent";

function failureKey(error: unknown): string {
  const key = authErrorKey(error);
  return key === "error_rate_limited" || key === "error_network"
    ? `errors.${key}`
    : "errors.error_unknown";
}

export function useForgotPassword(fallback: string) {
  const auth = useRedirectIfAuthenticated(fallback);
  const [email, setEmail] = useState("");
  const [phase, setPhase] = useState<ForgotPhase>("form");
  const [busy, setBusy] = useState(false);
  const [errorKey, setErrorKey] = useState<string | null>(null);
  const [resent, setResent] = useState(false);
  const inFlight = useRef(false);

  async function send(): Promise<boolean> {
    inFlight.current = true;
    setBusy(true);
    setErrorKey(null);
    try {
      await auth.resetPasswordForEmail(email.trim(), { redirectTo: recoveryEmailRedirect() });
      return true;
    } catch (error) {
      setErrorKey(failureKey(error));
      return false;
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (inFlight.current) return;
    if (!isValidEmail(email)) {
      setErrorKey("validation.emailInvalid");
      return;
    }
    if (await send()) setPhase("sent");
  }

  async function resend() {
    if (inFlight.current) return;
    setResent(false);
    if (await send()) setResent(true);
    else setPhase("form");
  }

  return { email, setEmail, phase, busy, errorKey, resent, submit, resend };
}
