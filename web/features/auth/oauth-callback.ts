import type { Session } from "@supabase/supabase-js";
import { loadSupabaseClient } from "@core/data/supabase-client";

export type OAuthCallback = { kind: "code"; code: string };

export function parseOAuthCallback(url: string): OAuthCallback | null {
  if (!URL.canParse(url)) return null;
  const code = new URL(url).searchParams.get("code");
  return code ? { kind: "code", code } : null;
}

/** Exchanges the callback's code for a session; needs the verifier this page stored when it began. */
export async function establishSessionFromCallback(url: string): Promise<Session> {
  const callback = parseOAuthCallback(url);
  if (!callback) throw new Error("OAuth callback carried no authorization code");
  const client = await loadSupabaseClient();
  const { data, error } = await client.auth.exchangeCodeForSession(callback.code);
  if (error) throw error;
  if (!data.session) throw new Error("OAuth code exchange returned no session");
  return data.session;
}

/**
 * The desktop shell's sign-in return: the same exchange. Confirmation and recovery links of an
 * account the shell started come back the same way.
 */
export const completeDesktopOAuth = establishSessionFromCallback;
