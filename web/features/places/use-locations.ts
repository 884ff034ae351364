import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { mapZoneRow, ZONE_COLUMNS, type Zone, type ZoneRow } from "./zone";

export async function fetchZones(client: AppSupabaseClient, userId: string): Promise<Zone[]> {
  const { data, error } = await client
    .from("user_locations")
    .select(ZONE_COLUMNS)
    .eq("user_id", userId);
  if (error) throw error;
  return ((data ?? []) as ZoneRow[]).map(mapZoneRow);
}

/** The signed-in user's places. */
export function useLocations() {
  const { user } = useAuth();
  const userId = user?.id;
  return useQuery({
    queryKey: qk.locations(userId),
    queryFn: async () => fetchZones(await loadSupabaseClient(), userId as string),
    enabled: Boolean(userId),
    staleTime: STALE_TIME_MS.locations,
  });
}
