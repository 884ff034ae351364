import type { QueryKey } from "@tanstack/react-query";
import { fetchZones, type Zone } from "@features/places";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import {
  applyMetadataToDna,
  metadataColumns,
  needsRecalibration,
  touchesDna,
  type SpecimenMetadataPatch,
} from "../model/metadata-patch";
import { currentSession, type SignedInSession } from "@core/data/current-session";
import { postCalibrateSpecimen } from "./calibrate";
import { ENVIRONMENT_PREFIX, SANCTUARY_PREFIX } from "./cache-keys";

export interface EditSpecimenMetadataInput {
  plantId: string;
  patch: SpecimenMetadataPatch;
  /** Off when something that follows asks the model to re-run anyway. */
  recalibrate?: boolean;
}

export interface MetadataSaveParts {
  client: AppSupabaseClient;
  /** The signed-in session, when there is one: needed to ask for a recalibration. */
  session: SignedInSession | null;
  calibrate?: typeof postCalibrateSpecimen;
  now?: Date;
}

/** Writes an edit of a specimen's names and profile, then lets the model see it at once. */
export async function saveSpecimenMetadata(
  { plantId, patch, recalibrate = true }: EditSpecimenMetadataInput,
  { client, session, calibrate = postCalibrateSpecimen, now = new Date() }: MetadataSaveParts,
): Promise<void> {
  const update: Record<string, unknown> = metadataColumns(patch);
  if (touchesDna(patch)) {
    const row = await client.from("specimens_v4").select("dna, user_id").eq("id", plantId).single();
    if (row.error) throw row.error;
    const { dna, user_id: ownerId } = row.data as { dna: unknown; user_id: string };
    // A specimen is placed among its owner's rooms.
    const zones: Zone[] = Object.hasOwn(patch, "location") ? await fetchZones(client, ownerId) : [];
    update.dna = applyMetadataToDna(dna, patch, zones, now.toISOString());
  }
  if (Object.keys(update).length === 0) return;
  update.updated_at = now.toISOString();
  const written = await client.from("specimens_v4").update(update).eq("id", plantId);
  if (written.error) throw written.error;
  if (recalibrate && session && needsRecalibration(patch))
    await calibrate(session.accessToken, plantId, session.userId).catch(() => undefined);
}

export function useEditSpecimenMetadata() {
  const queryClient = useQueryClient();
  return useMutation<void, Error, EditSpecimenMetadataInput>({
    mutationFn: async (input) =>
      saveSpecimenMetadata(input, {
        client: await loadSupabaseClient(),
        session: await currentSession(),
      }),
    onSuccess: (_result, { plantId, patch }) => {
      const stale: QueryKey[] = [qk.specimen(plantId), qk.digitalShadow(plantId), SANCTUARY_PREFIX];
      if (Object.hasOwn(patch, "location")) stale.push(ENVIRONMENT_PREFIX);
      return Promise.all(stale.map((queryKey) => queryClient.invalidateQueries({ queryKey })));
    },
  });
}
