import type { AuthChangeEvent, Session } from "@supabase/supabase-js";
import { UPDATE_PASSWORD_HREF } from "./confirm-params";

interface AuthEvents {
  onAuthStateChange(callback: (event: AuthChangeEvent, session: Session | null) => void): unknown;
}

// The session in hand came from a password-recovery link. Module state, like the sign-out
// reason: the screen that sees the session arrive (whichever it is) must not decide alone.
let recovery = false;

/**
 * Once per client: a recovery session lasts until the password is set, another sign-in
 * replaces it or the user leaves. Refreshing its token keeps it a recovery session.
 */
export function trackRecoverySession(auth: AuthEvents): void {
  auth.onAuthStateChange((event) => {
    if (event === "PASSWORD_RECOVERY") recovery = true;
    else if (event === "SIGNED_IN" || event === "SIGNED_OUT" || event === "USER_UPDATED") {
      recovery = false;
    }
  });
}

/**
 * Where a newly signed-in user goes: a recovery session's holder came to choose a new password,
 * wherever the session arrived (a signed-out screen in the desktop shell sees the hand-over of a
 * link opened in the browser); everyone else goes to `destination`.
 */
export function afterSignIn(destination: string): string {
  return recovery ? UPDATE_PASSWORD_HREF : destination;
}
