import type { AuthChangeEvent, Session } from "@supabase/supabase-js";
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  markDeliberateSignOut,
  trackSignOutReason,
  useSignOutReason,
} from "@features/auth/sign-out-reason";

describe("the sign-out reason", () => {
  it("reads a sign-out the page did not ask for as an expiry, and a deliberate one as nothing", () => {
    let emit: (event: AuthChangeEvent, session: Session | null) => void = () => undefined;
    trackSignOutReason({ onAuthStateChange: (callback) => (emit = callback) });
    const session = { user: { id: "u1" } } as Session;
    let renders = 0;
    const { result } = renderHook(() => {
      renders += 1;
      return useSignOutReason();
    });
    expect(result.current).toBeNull();

    act(() => emit("SIGNED_OUT", null));
    expect(result.current).toBe("expired");
    const settled = renders;
    act(() => emit("SIGNED_OUT", null));
    expect(renders).toBe(settled);

    act(() => emit("SIGNED_IN", session));
    expect(result.current).toBeNull();

    markDeliberateSignOut();
    act(() => emit("SIGNED_OUT", null));
    expect(result.current).toBeNull();
    // The mark covers one sign-out only.
    act(() => emit("SIGNED_OUT", null));
    expect(result.current).toBe("expired");
    act(() => emit("TOKEN_REFRESHED", session));
    expect(result.current).toBeNull();
  });
});
