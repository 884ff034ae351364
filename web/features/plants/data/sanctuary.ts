import type { UseQueryResult } from "@tanstack/react-query";
import { useQuery as useCacheQuery } from "@tanstack/react-query";
import { useAuth } from "@features/auth";
import { useIsOffline } from "@core/data/connectivity";
import { qk } from "@core/data/query-keys";
import { rowsOf, selectByIds } from "@core/data/select-by-ids";
import { selectPaged } from "@core/data/select-paged";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { withOffline } from "@core/data/with-offline";
import type { OfflineError } from "@core/data/offline-error";
import { projectSpecimen, type Specimen, type SpecimenRow } from "../model/specimen";

interface ShadowRow {
  id: string;
  vitality_score: unknown;
  last_calibration: unknown;
  shadow_state: unknown;
}

interface WateringRow {
  specimen_id: string;
  created_at: string;
}

/** The view's fresher model values over the table's, each only where the view has one. */
function withShadow(row: SpecimenRow, shadow: ShadowRow | undefined): SpecimenRow {
  if (!shadow) return row;
  return {
    ...row,
    shadow_state: shadow.shadow_state ?? row.shadow_state,
    vitality_score: shadow.vitality_score ?? row.vitality_score,
    last_calibration: shadow.last_calibration ?? row.last_calibration,
  };
}

/**
 * The user's live specimens, newest first, in three reads (the rows, then their model state and
 * their waterings side by side), never one per specimen: the ids go as lists of a hundred. Only a
 * read of more rows than one answer carries takes further ranges.
 */
export async function selectSanctuary(
  userId: string,
  client?: AppSupabaseClient,
): Promise<Specimen[]> {
  const backend = client ?? (await loadSupabaseClient());
  // Every read pages past one answer's cap and names its ids in short lists, so a large
  // collection is read whole, on our backend as on the hosted service.
  const rows = await selectPaged<SpecimenRow>(
    (from, to) =>
      backend
        .from("specimens_v4")
        .select("*")
        .eq("user_id", userId)
        .is("archived_at", null)
        .order("created_at", { ascending: false })
        .order("id", { ascending: false })
        .range(from, to),
    { maxRows: Infinity },
  );
  if (rows.length === 0) return [];
  const ids = rows.map((row) => row.id);

  const [shadowRows, waterings] = await Promise.all([
    selectByIds(ids, (chunk) =>
      rowsOf<ShadowRow>(
        backend
          .from("specimen_shadow_v5")
          .select("id, vitality_score, last_calibration, shadow_state")
          .in("id", chunk),
      ),
    ),
    // Newest first and whole: a plant watered long ago still finds its latest watering past the
    // first thousand of the collection's.
    selectByIds(ids, (chunk) =>
      selectPaged<WateringRow>(
        (from, to) =>
          backend
            .from("care_logs")
            .select("specimen_id, created_at")
            .in("specimen_id", chunk)
            .eq("action_type", "water")
            .order("created_at", { ascending: false })
            .order("id", { ascending: false })
            .range(from, to),
        { maxRows: Infinity },
      ),
    ),
  ]);
  const shadows = new Map(shadowRows.map((shadow) => [shadow.id, shadow]));
  const latestWatering = new Map<string, string>();
  for (const log of waterings)
    if (!latestWatering.has(log.specimen_id)) latestWatering.set(log.specimen_id, log.created_at);

  return rows.map((row) => {
    const specimen = projectSpecimen(withShadow(row, shadows.get(row.id)));
    const watered = latestWatering.get(row.id);
    return watered ? { ...specimen, last_watered: watered } : specimen;
  });
}

/** The live collection; loading, not empty, while the session is still being read. */
export function useSanctuary(): UseQueryResult<Specimen[], Error | OfflineError> {
  const { user, status } = useAuth();
  const userId = user?.id;
  const result = useCacheQuery({
    queryKey: qk.sanctuary(userId),
    queryFn: () => selectSanctuary(userId as string),
    enabled: Boolean(userId),
  });
  const offline = withOffline(result, useIsOffline(), status);
  if (status === "loading" && offline.isPending && !offline.isLoading)
    return { ...offline, isLoading: true } as UseQueryResult<Specimen[], Error | OfflineError>;
  return offline;
}
