import { useAuth, loadSupabaseClient } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { useQuery } from "@core/data/use-query";
import { mapProfileRow, type Profile } from "./profile";

export async function fetchProfile(userId: string): Promise<Profile> {
  const client = await loadSupabaseClient();
  const { data, error } = await client.from("profiles").select("*").eq("user_id", userId).single();
  if (error) throw error;
  return mapProfileRow(data as Record<string, unknown>);
}

export function profileQueryOptions(userId: string | undefined) {
  return {
    queryKey: qk.profile(userId),
    queryFn: () => fetchProfile(userId as string),
    enabled: Boolean(userId),
    staleTime: STALE_TIME_MS.profile,
  };
}

export function useProfile() {
  const { user } = useAuth();
  return useQuery(profileQueryOptions(user?.id));
}
