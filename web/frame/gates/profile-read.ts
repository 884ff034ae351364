import { loadSupabaseClient } from "@features/auth/supabase-client";
import { whenConnectivityKnown } from "@core/data/connectivity";

export type GateRead<Row> =
  { kind: "offline" } | { kind: "failed" } | { kind: "row"; row: Row | null };

/**
 * Reads the signed-in user's own `profiles` columns for a gate. Offline, the
 * read is not attempted: the gates fail open so cached screens stay reachable.
 */
export async function readProfileForGate<Row>(
  userId: string,
  columns: string,
): Promise<GateRead<Row>> {
  if (!(await whenConnectivityKnown())) return { kind: "offline" };
  try {
    const client = await loadSupabaseClient();
    const { data, error } = await client
      .from("profiles")
      .select(columns)
      .eq("user_id", userId)
      .maybeSingle();
    return error ? { kind: "failed" } : { kind: "row", row: (data as Row | null) ?? null };
  } catch {
    return { kind: "failed" };
  }
}
