import type { Session } from "@supabase/supabase-js";

export type SessionStatus = "loading" | "authenticated" | "anonymous";

export type SessionRead = { unreachable: true } | { unreachable: false; session: Session | null };

/** The library's error for a request that never reached the backend. */
export function isUnreachableError(error: unknown): boolean {
  return (
    typeof error === "object" &&
    error !== null &&
    (error as { name?: unknown }).name === "AuthRetryableFetchError"
  );
}

/** One read of the session, sorted into "unreachable" and everything else. */
export async function readSession(auth: {
  getSession(): Promise<{ data: { session: Session | null }; error: unknown }>;
}): Promise<SessionRead> {
  try {
    const { data, error } = await auth.getSession();
    if (error && isUnreachableError(error)) return { unreachable: true };
    return { unreachable: false, session: data.session };
  } catch (failure) {
    return isUnreachableError(failure)
      ? { unreachable: true }
      : { unreachable: false, session: null };
  }
}
