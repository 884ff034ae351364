import { loadSupabaseClient } from "@core/data/supabase-client";

export interface SignedInSession {
  accessToken: string;
  userId: string;
}

/**
 * The session as the client holds it at the moment of the call: the client refreshes tokens on
 * its own, so a token captured at render time may have expired by the time a button is pressed.
 */
export async function currentSession(): Promise<SignedInSession | null> {
  const client = await loadSupabaseClient();
  const { data } = await client.auth.getSession();
  const session = data.session;
  return session?.access_token && session.user?.id
    ? { accessToken: session.access_token, userId: session.user.id }
    : null;
}

export async function requireAccessToken(): Promise<string> {
  const session = await currentSession();
  if (!session) throw new Error("Not authenticated");
  return session.accessToken;
}
