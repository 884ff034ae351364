import { loadSupabaseClient } from "@core/data/supabase-client";
import { useMutation } from "@core/data/use-query";

export async function deleteAccount(): Promise<void> {
  const client = await loadSupabaseClient();
  const { error } = await client.functions.invoke("delete-account", { body: {} });
  if (error) throw error;
}

export function useDeleteAccount() {
  return useMutation({ mutationFn: deleteAccount });
}

/** The confirmation is typed, not clicked: it must read DELETE, whatever its case. */
export function deleteConfirmed(typed: string): boolean {
  return typed.trim().toUpperCase() === "DELETE";
}
