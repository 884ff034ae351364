import type { AppSupabaseClient } from "@core/data/supabase-client";
import { MissingProfileError } from "./profile";

/** Writes columns of the user's row; a write that reached no row saved nothing, and says so. */
export async function writeProfileColumns(
  client: AppSupabaseClient,
  userId: string,
  columns: Record<string, unknown>,
): Promise<void> {
  const { data, error } = await client
    .from("profiles")
    .update(columns)
    .eq("user_id", userId)
    .select("user_id");
  if (error) throw error;
  if (!data || data.length === 0) throw new MissingProfileError();
}
