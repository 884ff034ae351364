import { useCallback } from "react";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { useQueryClient } from "@core/data/use-query";
import { TERMS_VERSION } from "@features/auth";

/** Records the age attestation and the accepted terms; false when it was not saved. */
export async function saveAgeAttestation(userId: string, now: Date = new Date()): Promise<boolean> {
  try {
    const client = await loadSupabaseClient();
    const at = now.toISOString();
    const { error } = await client
      .from("profiles")
      .update({ age_attested_at: at, terms_accepted_at: at, terms_version: TERMS_VERSION })
      .eq("user_id", userId);
    return !error;
  } catch {
    return false;
  }
}

/** Records the age attestation; once saved, the next gate reads the profile afresh. */
export function useAttestAge(): (userId: string) => Promise<boolean> {
  const queryClient = useQueryClient();
  return useCallback(
    async (userId) => {
      const saved = await saveAgeAttestation(userId);
      if (saved) void queryClient.invalidateQueries({ queryKey: qk.profile(userId) });
      return saved;
    },
    [queryClient],
  );
}
