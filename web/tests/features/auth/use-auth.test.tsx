import type { AuthChangeEvent, Session } from "@supabase/supabase-js";
import { onlineManager } from "@tanstack/react-query";
import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

type Listener = (event: AuthChangeEvent, session: Session | null) => void;

const backend = vi.hoisted(() => ({
  reads: [] as (() => Promise<unknown>)[],
  listeners: new Set<Listener>(),
  subscribed: 0,
  unsubscribed: 0,
  sessionReads: 0,
}));

vi.mock("@core/data/supabase-client", () => ({
  loadSupabaseClient: async () => ({
    auth: {
      getSession: () => {
        backend.sessionReads += 1;
        return backend.reads.shift()!();
      },
      onAuthStateChange: (listener: Listener) => {
        backend.subscribed += 1;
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
const { AuthProvider } = await import("@features/auth/auth-provider");

const renderAuth = () => renderHook(() => useAuth(), { wrapper: AuthProvider });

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
  backend.subscribed = 0;
  backend.unsubscribed = 0;
  backend.sessionReads = 0;
  onlineManager.setOnline(true);
});

describe("useAuth", () => {
  it("starts loading and settles on the stored session", async () => {
    backend.reads.push(answer({ session }));
    const { result } = renderAuth();
    expect(result.current.status).toBe("loading");
    await waitFor(() => expect(result.current.status).toBe("authenticated"));
    expect(result.current.user).toBe(session.user);
    expect(result.current.unreachable).toBe(false);
  });

  it("stays loading while the backend is unreachable, and reads again when the page is back online", async () => {
    backend.reads.push(answer({ error: unreachable }), answer({ error: unreachable }), answer({}));
    const { result } = renderAuth();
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
    const { result } = renderAuth();
    await waitFor(() => expect(result.current.status).toBe("anonymous"));
  });

  it("follows auth events, but not an initial event without a session", async () => {
    backend.reads.push(answer({ session }));
    const { result, unmount } = renderAuth();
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

  it("holds one subscription and one session read however many components ask", async () => {
    backend.reads.push(answer({ session }));
    function Reader({ name }: { name: string }) {
      const { status } = useAuth();
      return <p>{`${name}: ${status}`}</p>;
    }
    const names = ["frame", "gate", "screen", "sidebar", "palette"];
    const { unmount } = render(
      <AuthProvider>
        {names.map((name) => (
          <Reader key={name} name={name} />
        ))}
      </AuthProvider>,
    );
    for (const name of names)
      expect(await screen.findByText(`${name}: authenticated`)).toBeTruthy();
    expect(backend.subscribed).toBe(1);
    expect(backend.sessionReads).toBe(1);

    emit("SIGNED_OUT", null);
    for (const name of names) expect(screen.getByText(`${name}: anonymous`)).toBeTruthy();
    unmount();
    expect(backend.listeners.size).toBe(0);
  });

  it("is not to be read outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(() => useAuth())).toThrow(/outside the AuthProvider/);
  });
});
