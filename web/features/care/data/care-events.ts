// A specimen's care history, newest first, 20 entries a page; each next page reads back from the
// last entry's time. The pages live together under the history's head key, where a log puts its
// optimistic entry.
import { useInfiniteQuery, type InfiniteData } from "@tanstack/react-query";
import { useIsOffline } from "@core/data/connectivity";
import { OFFLINE_ERROR } from "@core/data/offline-error";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { careEventOf, type CareEvent, type CareLogRow } from "./care-event";

export const CARE_EVENTS_PAGE_SIZE = 20;

export type CareEventPages = InfiniteData<CareEvent[], string | null>;

export const careEventsKey = (specimenId: string | null | undefined) =>
  qk.careEvents(specimenId, null);

export async function fetchCareEventsPage(
  client: AppSupabaseClient,
  specimenId: string,
  olderThan: string | null,
): Promise<CareEvent[]> {
  let query = client.from("care_logs").select("*").eq("specimen_id", specimenId);
  if (olderThan) query = query.lt("created_at", olderThan);
  const { data, error } = await query
    .order("created_at", { ascending: false })
    .limit(CARE_EVENTS_PAGE_SIZE);
  if (error) throw error;
  return ((data ?? []) as CareLogRow[]).map(careEventOf);
}

/** Where the page after this one starts, or null when this one was the last. */
export function nextCursor(page: readonly CareEvent[]): string | null {
  if (page.length < CARE_EVENTS_PAGE_SIZE) return null;
  return page[page.length - 1]?.createdAt ?? null;
}

export interface CareEventsResult {
  events: CareEvent[];
  isLoading: boolean;
  error: Error | null;
  hasNextPage: boolean;
  isFetchingNextPage: boolean;
  fetchNextPage(): void;
  refetch(): void;
}

export function useCareEvents(specimenId: string | null | undefined): CareEventsResult {
  const offline = useIsOffline();
  const result = useInfiniteQuery({
    queryKey: careEventsKey(specimenId),
    queryFn: async ({ pageParam }) =>
      fetchCareEventsPage(await loadSupabaseClient(), specimenId as string, pageParam),
    initialPageParam: null as string | null,
    getNextPageParam: (page: CareEvent[]) => nextCursor(page) ?? undefined,
    enabled: Boolean(specimenId),
  });
  // Offline with nothing cached the read would wait for ever: it reads as failed instead.
  const stuck = offline && result.data === undefined && result.fetchStatus !== "idle";
  return {
    events: result.data?.pages.flat() ?? [],
    isLoading: result.isLoading && !stuck,
    error: stuck ? OFFLINE_ERROR : result.error,
    hasNextPage: result.hasNextPage,
    isFetchingNextPage: result.isFetchingNextPage,
    fetchNextPage: () => void result.fetchNextPage(),
    refetch: () => void result.refetch(),
  };
}
