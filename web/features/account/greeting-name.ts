import { loadSupabaseClient } from "@core/data/supabase-client";

/** Copies the display name into the sign-in account's own metadata; false when it was not saved. */
export async function writeGreetingName(name: string): Promise<boolean> {
  const client = await loadSupabaseClient();
  const { error } = await client.auth.updateUser({ data: { full_name: name } });
  return !error;
}
