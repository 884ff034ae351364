import { qk } from "@core/data/query-keys";
import { selectByIds } from "@core/data/select-by-ids";
import { selectPaged } from "@core/data/select-paged";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { docNumber, docText } from "@features/plants";
import type { SnapshotPoint } from "../model/trend";

export const TREND_HISTORY_DAYS = 21;
const DAY_MS = 86_400_000;

interface SnapshotRow {
  specimen_id: string;
  captured_on: unknown;
  height_cm: unknown;
  leaf_count: unknown;
  vitality: unknown;
}

const pointOf = (row: SnapshotRow): SnapshotPoint => ({
  capturedOn: docText(row.captured_on) ?? "",
  heightCm: docNumber(row.height_cm),
  leafCount: docNumber(row.leaf_count),
  vitality: docNumber(row.vitality),
});

export async function fetchGrowthHistory(
  id: string,
  client?: AppSupabaseClient,
): Promise<SnapshotPoint[]> {
  const backend = client ?? (await loadSupabaseClient());
  // A plant kept for years has more daily snapshots than one answer carries.
  const rows = await selectPaged<SnapshotRow>(
    (from, to) =>
      backend
        .from("specimen_growth_snapshots")
        .select("specimen_id, captured_on, height_cm, leaf_count, vitality")
        .eq("specimen_id", id)
        .order("captured_on", { ascending: true })
        .range(from, to),
    { maxRows: Infinity },
  );
  return rows.map(pointOf);
}

export function useGrowthHistory(id: string | null | undefined) {
  return useQuery({
    queryKey: qk.growthHistory(id),
    queryFn: () => fetchGrowthHistory(id as string),
    enabled: Boolean(id),
    staleTime: STALE_TIME_MS.growthHistory,
  });
}

/** The snapshots of many specimens over the last three weeks, grouped by specimen. */
export async function fetchVitalityTrends(
  ids: readonly string[],
  nowMs: number = Date.now(),
  client?: AppSupabaseClient,
): Promise<Record<string, SnapshotPoint[]>> {
  const backend = client ?? (await loadSupabaseClient());
  const since = new Date(nowMs - TREND_HISTORY_DAYS * DAY_MS).toISOString().slice(0, 10);
  // Three weeks of fifty plants already pass one answer's cap: each list of ids pages on its own.
  const rows = await selectByIds(ids, (chunk) =>
    selectPaged<SnapshotRow>(
      (from, to) =>
        backend
          .from("specimen_growth_snapshots")
          .select("specimen_id, captured_on, height_cm, leaf_count, vitality")
          .in("specimen_id", chunk)
          .gte("captured_on", since)
          .order("captured_on", { ascending: true })
          .order("specimen_id", { ascending: true })
          .range(from, to),
      { maxRows: Infinity },
    ),
  );
  const grouped: Record<string, SnapshotPoint[]> = {};
  for (const row of rows) (grouped[row.specimen_id] ??= []).push(pointOf(row));
  return grouped;
}

export function useVitalityTrends(ids: readonly string[]) {
  const key = [...ids].sort().join(",");
  return useQuery({
    queryKey: qk.vitalityTrends(key),
    queryFn: () => fetchVitalityTrends(key.split(",")),
    enabled: ids.length > 0,
    staleTime: STALE_TIME_MS.vitalityTrends,
  });
}
