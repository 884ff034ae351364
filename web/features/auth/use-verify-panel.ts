import { useRef, useState } from "react";
import { useNavigate } from "react-router";
import { authErrorKey } from "./auth-errors";
import { resendSignUpConfirmation } from "./auth-operations";
import { signUpEmailRedirect } from "./email-redirect";
import { LANDING_HREF } from "./post-auth-destination";
import { isUnreachableError } from "./session-read";
import { loadSupabaseClient } from "@core/data/supabase-client";

type Outcome = { kind: "error"; key: string } | { kind: "resent" } | { kind: "unverified" } | null;

/** "I verified" and "Resend" after a sign-up that awaits its confirmation link. */
export function useVerifyPanel(email: string) {
  const navigate = useNavigate();
  const [checking, setChecking] = useState(false);
  const [sending, setSending] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);
  const inFlight = useRef(false);

  async function run(setBusy: (busy: boolean) => void, work: () => Promise<void>) {
    if (inFlight.current) return;
    inFlight.current = true;
    setBusy(true);
    setOutcome(null);
    try {
      await work();
    } finally {
      inFlight.current = false;
      setBusy(false);
    }
  }

  const checkVerified = () =>
    run(setChecking, async () => {
      try {
        const client = await loadSupabaseClient();
        const { data, error } = await client.auth.getSession();
        if (error) throw error;
        if (data.session) void navigate(LANDING_HREF, { replace: true });
        else setOutcome({ kind: "unverified" });
      } catch (error) {
        const network = isUnreachableError(error) || authErrorKey(error) === "error_network";
        setOutcome({
          kind: "error",
          key: network ? "errors.error_network" : "verifyPanel.refreshFailed",
        });
      }
    });

  const resend = () =>
    run(setSending, async () => {
      try {
        await resendSignUpConfirmation(email.trim(), { emailRedirectTo: signUpEmailRedirect() });
        setOutcome({ kind: "resent" });
      } catch (error) {
        setOutcome({
          kind: "error",
          key:
            authErrorKey(error) === "error_rate_limited"
              ? "errors.error_rate_limited"
              : "verifyPanel.sendFailed",
        });
      }
    });

  return { checking, sending, outcome, checkVerified, resend };
}
