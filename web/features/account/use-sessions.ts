import { useAuth } from "@features/auth";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQuery } from "@core/data/use-query";
import { parseSessions, type AccountSession } from "./sessions";

export async function listSessions(): Promise<AccountSession[]> {
  const client = await loadSupabaseClient();
  const { data, error } = await client.functions.invoke("list-sessions", { body: {} });
  if (error) throw error;
  return parseSessions(data);
}

/** Read afresh each time the privacy section opens: other devices come and go. */
export function useAccountSessions() {
  const { user } = useAuth();
  return useQuery({
    queryKey: ["fh", "account-sessions", user?.id ?? "anon"],
    queryFn: listSessions,
    enabled: Boolean(user?.id),
    staleTime: 0,
    gcTime: 0,
    retry: false,
  });
}

export async function revokeSession(sessionId: string): Promise<void> {
  const client = await loadSupabaseClient();
  const { error } = await client.functions.invoke("revoke-session", {
    body: { session_id: sessionId },
  });
  if (error) throw error;
}

export async function revokeOtherSessions(): Promise<void> {
  const client = await loadSupabaseClient();
  const { error } = await client.auth.signOut({ scope: "others" });
  if (error) throw error;
}

export function useRevokeSession() {
  return useMutation({ mutationFn: revokeSession });
}

export function useRevokeOtherSessions() {
  return useMutation({ mutationFn: revokeOtherSessions });
}
