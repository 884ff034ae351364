import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { ARCHIVED_PREFIX, NOTIFICATIONS_PREFIX, SANCTUARY_PREFIX } from "./cache-keys";

/**
 * Moves a specimen to the archive. Its reminders go with it: its notifications are deleted,
 * best effort, since a left-over reminder is only noise once the plant has left the list.
 */
export async function archiveSpecimen(
  client: AppSupabaseClient,
  specimenId: string,
  now: Date = new Date(),
): Promise<void> {
  const { error } = await client
    .from("specimens_v4")
    .update({ archived_at: now.toISOString() })
    .eq("id", specimenId);
  if (error) throw error;
  await Promise.resolve(client.from("notifications").delete().eq("specimen_id", specimenId)).catch(
    () => null,
  );
}

export async function restoreSpecimen(client: AppSupabaseClient, specimenId: string) {
  const { error } = await client
    .from("specimens_v4")
    .update({ archived_at: null })
    .eq("id", specimenId);
  if (error) throw error;
}

function useArchiveMove(move: (client: AppSupabaseClient, specimenId: string) => Promise<void>) {
  const queryClient = useQueryClient();
  return useMutation<void, Error, string>({
    mutationFn: async (specimenId) => move(await loadSupabaseClient(), specimenId),
    onSuccess: (_result, specimenId) =>
      Promise.all(
        [SANCTUARY_PREFIX, ARCHIVED_PREFIX, NOTIFICATIONS_PREFIX, qk.specimen(specimenId)].map(
          (queryKey) => queryClient.invalidateQueries({ queryKey }),
        ),
      ),
  });
}

export const useArchiveSpecimen = () => useArchiveMove(archiveSpecimen);

export const useRestoreSpecimen = () => useArchiveMove(restoreSpecimen);
