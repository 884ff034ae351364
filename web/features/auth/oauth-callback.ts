import type { Session } from "@supabase/supabase-js";
import { loadSupabaseClient } from "@core/data/supabase-client";

export type OAuthCallback = { kind: "code"; code: string };

export function parseOAuthCallback(url: string): OAuthCallback | null {
  if (!URL.canParse(url)) return null;
  const code = new URL(url).searchParams.get("code");
  return code ? { kind: "code", code } : null;
}

export interface EstablishedSession {
  session: Session;
  /** The code came from a password-recovery link: the next stop is choosing a new password. */
  recovery: boolean;
}

async function exchangeCallback(url: string): Promise<EstablishedSession> {
  const callback = parseOAuthCallback(url);
  if (!callback) throw new Error("OAuth callback carried no authorization code");
  const client = await loadSupabaseClient();
  const { data, error } = await client.auth.exchangeCodeForSession(callback.code);
  if (error) throw error;
  if (!data.session) throw new Error("OAuth code exchange returned no session");
  // The library reports the kind of flow the stored verifier began, outside its declared type.
  const { redirectType } = data as { redirectType?: unknown };
  return { session: data.session, recovery: redirectType === "recovery" };
}

/** Exchanges the callback's code for a session; needs the verifier this page stored when it began. */
export async function establishSessionFromCallback(url: string): Promise<Session> {
  return (await exchangeCallback(url)).session;
}

/**
 * The desktop shell's sign-in return: the same exchange. Confirmation and recovery links of an
 * account the shell started come back the same way, so it also says which one it was.
 */
export const completeDesktopOAuth = exchangeCallback;
