// Its own chunk, loaded beside the client: nothing on the first screen waits for it.
import type { AuthChangeEvent, Session, SupabaseClient } from "@supabase/supabase-js";

export const HEARTBEAT_MIN_INTERVAL_MS = 600_000;

export interface ActivityHeartbeat {
  authEvent(event: AuthChangeEvent, session: Session | null): void;
  /** The page became active again. */
  resumed(): void;
}

interface HeartbeatParts {
  /** Resolves true when the backend took the call. */
  bump(): Promise<boolean>;
  isPageActive(): boolean;
  now(): number;
}

export function createActivityHeartbeat({
  bump,
  isPageActive,
  now,
}: HeartbeatParts): ActivityHeartbeat {
  let signedIn = false;
  let inFlight = false;
  let lastSuccess: number | null = null;

  function beat(): void {
    if (!signedIn || inFlight || !isPageActive()) return;
    if (lastSuccess !== null && now() - lastSuccess < HEARTBEAT_MIN_INTERVAL_MS) return;
    inFlight = true;
    bump()
      .catch(() => false)
      .then((took) => {
        inFlight = false;
        // A failed call does not count: the next chance tries again.
        if (took && signedIn) lastSuccess = now();
      });
  }

  return {
    authEvent(event, session) {
      if (event === "SIGNED_OUT") {
        signedIn = false;
        lastSuccess = null;
        return;
      }
      signedIn = session !== null;
      if (session && (event === "INITIAL_SESSION" || event === "SIGNED_IN")) beat();
    },
    resumed: beat,
  };
}

let started = false;

/** Once per page: tells the backend the user is active, at most every ten minutes. */
export function initAppActivity(client: SupabaseClient): void {
  if (started) return;
  started = true;
  const heartbeat = createActivityHeartbeat({
    async bump() {
      const { error } = await client.rpc("bump_last_active");
      return !error;
    },
    isPageActive: () => document.visibilityState === "visible",
    now: () => Date.now(),
  });
  client.auth.onAuthStateChange((event, session) => {
    // Out of the event's turn: the client still holds its session lock while it notifies.
    setTimeout(() => heartbeat.authEvent(event, session), 0);
  });
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") heartbeat.resumed();
  });
}
