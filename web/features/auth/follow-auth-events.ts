import type { AppSupabaseClient } from "@core/data/supabase-client";
import { honourSignUpIntentOnSignIn } from "./oauth-signup-intent";
import { trackRecoverySession } from "./recovery-session";
import { trackSignOutReason } from "./sign-out-reason";

/**
 * Once per client, before anyone uses it: what follows every sign-in and sign-out whether or
 * not a screen is watching.
 */
export function followAuthEvents(client: AppSupabaseClient): void {
  trackSignOutReason(client.auth);
  trackRecoverySession(client.auth);
  honourSignUpIntentOnSignIn(client);
  import("./app-activity").then(
    ({ initAppActivity }) => initAppActivity(client),
    // The heartbeat is a nicety; the page works without it.
    () => undefined,
  );
}
