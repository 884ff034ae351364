import { useRef, useState } from "react";
import { useNavigate } from "react-router";
import { authErrorKey } from "./auth-errors";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { destinationAfterConfirm, type ConfirmParams } from "./confirm-params";
import { desktopLinkAddress } from "./email-redirect";
import { isUnreachableError } from "./session-read";
import { loadSupabaseClient } from "@core/data/supabase-client";

export type ConfirmPhase = "ready" | "busy" | "network" | "failed";

/** Verifies a confirmation link's one-time token, and only when the user asks. */
export function useConfirmLink(params: ConfirmParams) {
  const navigate = useNavigate();
  const [phase, setPhase] = useState<ConfirmPhase>(params.valid ? "ready" : "failed");
  const inFlight = useRef(false);

  async function confirm() {
    if (!params.valid || inFlight.current) return;
    if (params.forDesktop && !isDesktopShell) {
      // Verified here, the session would stay in this browser; the app is where it belongs.
      setPhase("busy");
      window.location.assign(desktopLinkAddress(params.tokenHash, params.type));
      return;
    }
    inFlight.current = true;
    setPhase("busy");
    try {
      const client = await loadSupabaseClient();
      const { data, error } = await client.auth.verifyOtp({
        token_hash: params.tokenHash,
        type: params.type,
      });
      if (error) throw error;
      if (!data.session) {
        setPhase("failed");
        return;
      }
      void navigate(destinationAfterConfirm(params.type), { replace: true });
    } catch (error) {
      const network = isUnreachableError(error) || authErrorKey(error) === "error_network";
      setPhase(network ? "network" : "failed");
    } finally {
      inFlight.current = false;
    }
  }

  return { phase, confirm };
}
