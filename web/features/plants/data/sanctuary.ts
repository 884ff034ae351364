import type { UseQueryResult } from "@tanstack/react-query";
import { useQuery as useCacheQuery } from "@tanstack/react-query";
import { useAuth } from "@features/auth";
import { useIsOffline } from "@core/data/connectivity";
import { qk } from "@core/data/query-keys";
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

// Ids per list read. The ids travel in the address, and the backend refuses a request whose
// header lines pass 16 KB: 400 ids already do (each costs 39 bytes once encoded), so a larger
// collection is read in parallel slices of this many; up to this many it is one read.
export const IDS_PER_READ = 250;

function slices(ids: readonly string[]): string[][] {
  const parts: string[][] = [];
  for (let start = 0; start < ids.length; start += IDS_PER_READ)
    parts.push(ids.slice(start, start + IDS_PER_READ));
  return parts;
}

/** One list read per slice of ids, all at once; any failure fails the whole read. */
async function readByIds<T>(
  ids: readonly string[],
  read: (slice: string[]) => PromiseLike<{ data: unknown; error: unknown }>,
): Promise<T[]> {
  const answers = await Promise.all(slices(ids).map((slice) => read(slice)));
  const failed = answers.find((answer) => answer.error);
  if (failed) throw failed.error;
  return answers.flatMap((answer) => (answer.data ?? []) as T[]);
}

/**
 * The user's live specimens, newest first, in three reads (the rows, their model state, their
 * waterings), never one per specimen: the ids go as lists, sliced only past `IDS_PER_READ`.
 */
export async function selectSanctuary(
  userId: string,
  client?: AppSupabaseClient,
): Promise<Specimen[]> {
  const backend = client ?? (await loadSupabaseClient());
  const rowsRead = await backend
    .from("specimens_v4")
    .select("*")
    .eq("user_id", userId)
    .is("archived_at", null)
    .order("created_at", { ascending: false });
  if (rowsRead.error) throw rowsRead.error;
  const rows = (rowsRead.data ?? []) as SpecimenRow[];
  if (rows.length === 0) return [];
  const ids = rows.map((row) => row.id);

  const shadowRows = await readByIds<ShadowRow>(ids, (slice) =>
    backend
      .from("specimen_shadow_v5")
      .select("id, vitality_score, last_calibration, shadow_state")
      .in("id", slice),
  );
  const shadows = new Map(shadowRows.map((shadow) => [shadow.id, shadow]));

  const waterings = await readByIds<WateringRow>(ids, (slice) =>
    backend
      .from("care_logs")
      .select("specimen_id, created_at")
      .in("specimen_id", slice)
      .eq("action_type", "water")
      .order("created_at", { ascending: false }),
  );
  // Each slice is newest first and a specimen's logs all sit in its own slice.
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
