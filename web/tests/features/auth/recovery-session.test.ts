import type { AuthChangeEvent } from "@supabase/supabase-js";
import { beforeEach, describe, expect, it, vi } from "vitest";

type Tracker = typeof import("@features/auth/recovery-session");

describe("the recovery session", () => {
  let tracker: Tracker;
  let emit: (event: AuthChangeEvent) => void;

  beforeEach(async () => {
    vi.resetModules();
    tracker = await import("@features/auth/recovery-session");
    tracker.trackRecoverySession({
      onAuthStateChange: (callback) => (emit = (event) => callback(event, null)),
    });
  });

  it.each<[AuthChangeEvent[], string]>([
    [[], "/brief"],
    [["INITIAL_SESSION"], "/brief"],
    [["PASSWORD_RECOVERY"], "/update-password"],
    // A refreshed token is still the recovery's session.
    [["PASSWORD_RECOVERY", "TOKEN_REFRESHED"], "/update-password"],
    [["PASSWORD_RECOVERY", "USER_UPDATED"], "/brief"],
    [["PASSWORD_RECOVERY", "SIGNED_OUT"], "/brief"],
    [["PASSWORD_RECOVERY", "SIGNED_IN"], "/brief"],
    [["SIGNED_IN", "PASSWORD_RECOVERY"], "/update-password"],
  ])("after %j a new session goes to %s", (events, destination) => {
    events.forEach((event) => emit(event));
    expect(tracker.afterSignIn("/brief")).toBe(destination);
  });
});
