import type { AuthChangeEvent, Session } from "@supabase/supabase-js";
import { onlineManager } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

type Listener = (event: AuthChangeEvent, session: Session | null) => void;

const backend = vi.hoisted(() => ({
  reads: [] as (() => Promise<unknown>)[],
  listeners: new Set<Listener>(),
  unsubscribed: 0,
}));

vi.mock("@features/auth/supabase-client", () => ({
  loadSupabaseClient: async () => ({
    auth: {
      getSession: () => backend.reads.shift()!(),
      onAuthStateChange: (listener: Listener) => {
        backend.listeners.add(listener);
        return {
          data: {
            subscription: {
              unsubscribe: () => {
                backend.unsubscribed += 1;
                backend.listeners.delete(listener);
              },
            },
          },
        };
      },
    },
  }),
}));

const { useAuth } = await import("@features/auth/use-auth");

const session = { user: { id: "u1" } } as Session;
const unreachable = Object.assign(new Error("Failed to fetch"), {
  name: "AuthRetryableFetchError",
});
const answer = (value: { session?: Session | null; error?: unknown }) => async () => ({
  data: { session: value.session ?? null },
  error: value.error ?? null,
});
const emit = (event: AuthChangeEvent, value: Session | null) =>
  act(() => backend.listeners.forEach((listener) => listener(event, value)));

afterEach(() => {
  backend.reads = [];
  backend.listeners.clear();
  onlineManager.setOnline(true);
});

describe("useAuth", () => {
  it("starts loading and settles on the stored session", async () => {
    backend.reads.push(answer({ session }));
    const { result } = renderHook(() => useAuth());
    expect(result.current.status).toBe("loading");
    await waitFor(() => expect(result.current.status).toBe("authenticated"));
    expect(result.current.user).toBe(session.user);
    expect(result.current.unreachable).toBe(false);
  });

  it("stays loading while the backend is unreachable, and reads again when the page is back online", async () => {
    backend.reads.push(answer({ error: unreachable }), answer({ error: unreachable }), answer({}));
    const { result } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.unreachable).toBe(true));
    expect(result.current.status).toBe("loading");

    act(() => result.current.retry());
    await waitFor(() => expect(backend.reads).toHaveLength(1));
    expect(result.current.status).toBe("loading");

    act(() => onlineManager.setOnline(false));
    act(() => onlineManager.setOnline(true));
    await waitFor(() => expect(result.current.status).toBe("anonymous"));
    expect(result.current.unreachable).toBe(false);
  });

  it("treats any other failed read as signed out", async () => {
    backend.reads.push(answer({ error: new Error("Invalid Refresh Token") }));
    const { result } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.status).toBe("anonymous"));
  });

  it("follows auth events, but not an initial event without a session", async () => {
    backend.reads.push(answer({ session }));
    const { result, unmount } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.status).toBe("authenticated"));
    emit("INITIAL_SESSION", null);
    expect(result.current.status).toBe("authenticated");
    emit("SIGNED_OUT", null);
    expect(result.current.status).toBe("anonymous");
    emit("SIGNED_IN", session);
    expect(result.current.status).toBe("authenticated");
    unmount();
    expect(backend.listeners.size).toBe(0);
  });
});
