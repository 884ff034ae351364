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

// The most rows one answer carries, here as on the hosted service. The first read never names
// more ids than this, and the backend takes a request head that holds them all.
export const ROWS_PER_ANSWER = 1000;

/** Every row of a read, one range after another while answers come back full. */
async function readAllRows<T>(
  read: (from: number, to: number) => PromiseLike<{ data: unknown; error: unknown }>,
): Promise<T[]> {
  const rows: T[] = [];
  for (let from = 0; ; from += ROWS_PER_ANSWER) {
    const answer = await read(from, from + ROWS_PER_ANSWER - 1);
    if (answer.error) throw answer.error;
    const page = (answer.data ?? []) as T[];
    rows.push(...page);
    if (page.length < ROWS_PER_ANSWER) return rows;
  }
}

/**
 * The user's live specimens, newest first, in three reads (the rows, their model state, their
 * waterings), never one per specimen: the ids go as lists. Only a history of more waterings than
 * one answer carries takes further ranges of the third read.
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

  const shadowsRead = await backend
    .from("specimen_shadow_v5")
    .select("id, vitality_score, last_calibration, shadow_state")
    .in("id", ids);
  if (shadowsRead.error) throw shadowsRead.error;
  const shadowRows = (shadowsRead.data ?? []) as ShadowRow[];
  const shadows = new Map(shadowRows.map((shadow) => [shadow.id, shadow]));

  // Newest first and whole: a plant watered long ago still finds its latest watering past the
  // first thousand of the collection's.
  const waterings = await readAllRows<WateringRow>((from, to) =>
    backend
      .from("care_logs")
      .select("specimen_id, created_at")
      .in("specimen_id", ids)
      .eq("action_type", "water")
      .order("created_at", { ascending: false })
      .order("id", { ascending: false })
      .range(from, to),
  );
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
