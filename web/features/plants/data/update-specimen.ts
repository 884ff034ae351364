import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import type { Specimen } from "../model/specimen";
import { SANCTUARY_PREFIX } from "./cache-keys";

/** Raw column values of `specimens_v4`. */
export type SpecimenColumnPatch = Record<string, unknown>;

export interface UpdateSpecimenInput {
  plantId: string;
  patch: SpecimenColumnPatch;
}

export async function updateSpecimen(
  client: AppSupabaseClient,
  { plantId, patch }: UpdateSpecimenInput,
): Promise<void> {
  if (Object.keys(patch).length === 0) return;
  const { error } = await client.from("specimens_v4").update(patch).eq("id", plantId);
  if (error) throw error;
}

const stringOrNull = (value: unknown) => (typeof value === "string" ? value : null);
const numberOrNull = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? value : null;

/** What the cached specimen shows while the write is on its way. */
export function applyColumnPatch(specimen: Specimen, patch: SpecimenColumnPatch): Specimen {
  const next = { ...specimen };
  if (Object.hasOwn(patch, "display_name")) next.name = stringOrNull(patch.display_name);
  if (Object.hasOwn(patch, "scientific_name")) next.species = stringOrNull(patch.scientific_name);
  if (Object.hasOwn(patch, "image_url")) next.image_url = stringOrNull(patch.image_url);
  if (Object.hasOwn(patch, "vitality_score"))
    next.vitality_score = numberOrNull(patch.vitality_score);
  return next;
}

interface Snapshot {
  previous: Specimen | undefined;
}

export function useUpdateSpecimen() {
  const queryClient = useQueryClient();
  return useMutation<void, Error, UpdateSpecimenInput, Snapshot>({
    mutationFn: async (input) => updateSpecimen(await loadSupabaseClient(), input),
    onMutate: async ({ plantId, patch }) => {
      const key = qk.specimen(plantId);
      await queryClient.cancelQueries({ queryKey: key });
      const previous = queryClient.getQueryData<Specimen>(key);
      if (previous) queryClient.setQueryData(key, applyColumnPatch(previous, patch));
      return { previous };
    },
    onError: (_failure, { plantId }, snapshot) => {
      if (snapshot?.previous) queryClient.setQueryData(qk.specimen(plantId), snapshot.previous);
    },
    onSettled: (_result, _failure, { plantId }) =>
      Promise.all([
        queryClient.invalidateQueries({ queryKey: qk.specimen(plantId) }),
        queryClient.invalidateQueries({ queryKey: SANCTUARY_PREFIX }),
      ]),
  });
}
