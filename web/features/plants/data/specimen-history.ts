import { useAuth } from "@features/auth";
import { selectPaged } from "@core/data/select-paged";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import {
  historyWindowStart,
  summariseHistory,
  type HistoryEntry,
  type SpecimenHistory,
} from "../model/history";

export const specimenHistoryKey = (
  userId: string | null | undefined,
  specimenId: string | null,
  windowDays: number,
) => ["fh", "specimen-history", userId || "anon", specimenId || "all", windowDays] as const;

/** Care logs since the window's first local midnight, for one specimen or for all. */
export async function fetchSpecimenHistory(
  specimenId: string | null,
  windowDays: number,
  client?: AppSupabaseClient,
  nowMs: number = Date.now(),
): Promise<SpecimenHistory> {
  const backend = client ?? (await loadSupabaseClient());
  const since = historyWindowStart(windowDays, nowMs).toISOString();
  // A whole collection's care over weeks can pass one answer's rows.
  const entries = await selectPaged<HistoryEntry>(
    (from, to) => {
      let read = backend.from("care_logs").select("*").gte("created_at", since);
      if (specimenId) read = read.eq("specimen_id", specimenId);
      return read
        .order("created_at", { ascending: false })
        .order("id", { ascending: false })
        .range(from, to);
    },
    { maxRows: Infinity },
  );
  return summariseHistory(entries, windowDays, nowMs);
}

export function useSpecimenHistory(
  specimenId: string | null,
  { windowDays = 14 }: { windowDays?: number } = {},
) {
  const { user } = useAuth();
  const userId = user?.id;
  return useQuery({
    queryKey: specimenHistoryKey(userId, specimenId, windowDays),
    queryFn: () => fetchSpecimenHistory(specimenId, windowDays),
    enabled: Boolean(userId),
    staleTime: STALE_TIME_MS.specimenHistory,
    // A new window size keeps the old summary on screen, but never another plant's or user's.
    placeholderData: (previous, previousQuery) => {
      const key = previousQuery?.queryKey;
      return key && key[2] === (userId || "anon") && key[3] === (specimenId || "all")
        ? previous
        : undefined;
    },
  });
}
