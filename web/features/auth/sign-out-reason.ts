import { useSyncExternalStore } from "react";
import type { AuthChangeEvent, Session } from "@supabase/supabase-js";

export type SignOutReason = "expired" | null;

interface AuthEvents {
  onAuthStateChange(callback: (event: AuthChangeEvent, session: Session | null) => void): unknown;
}

let reason: SignOutReason = null;
let deliberate = false;
const listeners = new Set<() => void>();

function setReason(next: SignOutReason): void {
  if (next === reason) return;
  reason = next;
  listeners.forEach((listener) => listener());
}

/** The next sign-out is the user's own: it must not read as an expired session. */
export function markDeliberateSignOut(): void {
  deliberate = true;
}

/** Once per client: any sign-out this page did not ask for counts as an expiry. */
export function trackSignOutReason(auth: AuthEvents): void {
  auth.onAuthStateChange((event, session) => {
    if (event === "SIGNED_OUT") {
      setReason(deliberate ? null : "expired");
      deliberate = false;
    } else if (session) {
      setReason(null);
    }
  });
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useSignOutReason(): SignOutReason {
  return useSyncExternalStore(
    subscribe,
    () => reason,
    () => reason,
  );
}
