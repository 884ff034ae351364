import type { QueryClient } from "@tanstack/react-query";
import { useAuth } from "@features/auth";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { whenConnectivityKnown } from "@core/data/connectivity";
import { qk } from "@core/data/query-keys";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { useQuery } from "@core/data/use-query";
import { mapProfileRow, MissingProfileError, type Profile, type ProfileRow } from "./profile";

export async function fetchProfile(userId: string): Promise<Profile> {
  const client = await loadSupabaseClient();
  const { data, error } = await client
    .from("profiles")
    .select("*")
    .eq("user_id", userId)
    .maybeSingle();
  if (error) throw error;
  if (!data) throw new MissingProfileError();
  return mapProfileRow(data as ProfileRow);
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

export type GateRead =
  { kind: "offline" } | { kind: "failed" } | { kind: "read"; profile: Profile | null };

/**
 * The profile as a gate decides on it: the cached one while fresh, else one read, not retried,
 * so a gate never waits long. Offline nothing is asked: the gates fail open so cached screens
 * stay reachable. An account without a row reads as one that has done nothing yet.
 */
export async function readProfileForGate(
  queryClient: QueryClient,
  userId: string,
): Promise<GateRead> {
  if (!(await whenConnectivityKnown())) return { kind: "offline" };
  try {
    const profile = await queryClient.fetchQuery({ ...profileQueryOptions(userId), retry: false });
    return { kind: "read", profile };
  } catch (failure) {
    return failure instanceof MissingProfileError
      ? { kind: "read", profile: null }
      : { kind: "failed" };
  }
}
