import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { ARCHIVED_PREFIX, NOTIFICATIONS_PREFIX, SANCTUARY_PREFIX } from "./cache-keys";
import { PLANT_IMAGES_BUCKET } from "./persist-photo";

// The most objects one storage listing returns.
const LISTING_LIMIT = 1000;

/** Removes a specimen's stored photos (best effort), then its row. */
export async function deleteSpecimen(
  client: AppSupabaseClient,
  userId: string | null | undefined,
  specimenId: string,
): Promise<void> {
  if (userId) {
    try {
      const bucket = client.storage.from(PLANT_IMAGES_BUCKET);
      const folder = `${userId}/${specimenId}`;
      const listed = await bucket.list(folder, { limit: LISTING_LIMIT });
      const paths = (listed.data ?? []).map((object) => `${folder}/${object.name}`);
      if (paths.length > 0) await bucket.remove(paths);
    } catch {
      // A photo left behind costs storage, not correctness; the record still goes.
    }
  }
  const { error } = await client.from("specimens_v4").delete().eq("id", specimenId);
  if (error) throw error;
}

export function useDeleteSpecimen() {
  const { user } = useAuth();
  const userId = user?.id;
  const queryClient = useQueryClient();
  return useMutation<void, Error, string>({
    mutationFn: async (specimenId) =>
      deleteSpecimen(await loadSupabaseClient(), userId, specimenId),
    onSuccess: (_result, specimenId) => {
      for (const queryKey of [
        qk.specimen(specimenId),
        qk.digitalShadow(specimenId),
        qk.plantImages(specimenId),
      ])
        queryClient.removeQueries({ queryKey, exact: true });
      // A specimen is deleted from the archive as often as from the collection: both lists drop it.
      return Promise.all(
        [SANCTUARY_PREFIX, ARCHIVED_PREFIX, NOTIFICATIONS_PREFIX].map((queryKey) =>
          queryClient.invalidateQueries({ queryKey }),
        ),
      );
    },
  });
}
