import type { Session } from "@supabase/supabase-js";
import { onlineManager } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { authOperations } from "./auth-operations";
import { readSession, type SessionStatus } from "./session-read";
import type { AuthState } from "./use-auth";

interface SessionState {
  session: Session | null;
  status: SessionStatus;
  unreachable: boolean;
}

const LOADING: SessionState = { session: null, status: "loading", unreachable: false };

function settled(session: Session | null): SessionState {
  return { session, status: session ? "authenticated" : "anonymous", unreachable: false };
}

/** The page's one subscription to the session: a session read, then every auth event. */
export function useSessionSubscription(): AuthState {
  const [state, setState] = useState<SessionState>(LOADING);
  const reread = useRef<() => void>(() => undefined);

  useEffect(() => {
    let live = true;
    let unsubscribe = () => {};

    void loadSupabaseClient().then((client) => {
      if (!live) return;
      const read = () => {
        void readSession(client.auth).then((result) => {
          if (!live) return;
          setState((current) =>
            result.unreachable
              ? { ...current, status: "loading", unreachable: true }
              : settled(result.session),
          );
        });
      };
      reread.current = read;
      const { data } = client.auth.onAuthStateChange((event, session) => {
        if (!live || (event === "INITIAL_SESSION" && !session)) return;
        setState(settled(session));
      });
      unsubscribe = () => data.subscription.unsubscribe();
      read();
    });

    return () => {
      live = false;
      reread.current = () => undefined;
      unsubscribe();
    };
  }, []);

  // While the backend is out of reach, each return of connectivity tries again.
  useEffect(() => {
    if (!state.unreachable) return;
    return onlineManager.subscribe((online) => {
      if (online) reread.current();
    });
  }, [state.unreachable]);

  const retry = useCallback(() => reread.current(), []);

  return useMemo(
    () => ({
      ...authOperations,
      session: state.session,
      user: state.session?.user ?? null,
      status: state.status,
      unreachable: state.unreachable,
      retry,
    }),
    [state, retry],
  );
}
