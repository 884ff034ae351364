import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { buildCreateDna, initialShadowState, type CreateSpecimenInput } from "../model/create-dna";
import { projectSpecimen, type Specimen, type SpecimenRow } from "../model/specimen";

export interface CreatedSpecimen {
  plant: Specimen;
  rawRow: SpecimenRow;
}

/** Makes a specimen from the wizard's answers, inheriting its parent's profile when it has one. */
export async function createSpecimen(
  client: AppSupabaseClient,
  userId: string | null | undefined,
  input: CreateSpecimenInput,
  now: Date = new Date(),
): Promise<CreatedSpecimen> {
  if (!userId) throw new Error("Not signed in");
  let parentDna: unknown = null;
  if (input.propagation) {
    const parent = await client
      .from("specimens_v4")
      .select("dna")
      .eq("id", input.propagation.parentId)
      .limit(1)
      .maybeSingle();
    if (parent.error) throw parent.error;
    parentDna = (parent.data as { dna?: unknown } | null)?.dna ?? null;
  }
  const { data, error } = await client
    .from("specimens_v4")
    .insert({
      user_id: userId,
      display_name: input.displayName,
      scientific_name: input.scientificName,
      dna: buildCreateDna(input, parentDna),
      shadow_state: initialShadowState(now.toISOString()),
    })
    .select("*")
    .maybeSingle();
  if (error) throw error;
  if (!data) throw new Error("Insert returned no row");
  const rawRow = data as SpecimenRow;
  return { plant: projectSpecimen(rawRow), rawRow };
}

export function useCreateSpecimen() {
  const { user } = useAuth();
  const userId = user?.id;
  const queryClient = useQueryClient();
  return useMutation<CreatedSpecimen, Error, CreateSpecimenInput>({
    mutationFn: async (input) => createSpecimen(await loadSupabaseClient(), userId, input),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: qk.sanctuary(userId) }),
  });
}
