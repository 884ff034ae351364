import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { projectSpecimen, type Specimen, type SpecimenRow } from "../model/specimen";

/** The user's archived specimens, the latest archived first. */
export async function selectArchived(
  userId: string,
  client?: AppSupabaseClient,
): Promise<Specimen[]> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("specimens_v4")
    .select("*")
    .eq("user_id", userId)
    .not("archived_at", "is", null)
    .order("archived_at", { ascending: false });
  if (error) throw error;
  return ((data ?? []) as SpecimenRow[]).map(projectSpecimen);
}

export function useArchivedSpecimens() {
  const { user } = useAuth();
  const userId = user?.id;
  return useQuery({
    queryKey: qk.archived(userId),
    queryFn: () => selectArchived(userId as string),
    enabled: Boolean(userId),
  });
}
