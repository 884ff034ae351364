import { useAuth } from "../auth/use-auth";
import { loadSupabaseClient } from "../auth/supabase-client";
import { qk } from "../data/query-keys";
import { useMutation, useQueryClient } from "../data/use-query";
import type { Profile } from "./profile";
import { applyProfilePatch, splitProfilePatch, type ProfilePatch } from "./profile-patch";

export async function updateProfile(
  userId: string | undefined,
  patch: ProfilePatch,
): Promise<void> {
  if (!userId) throw new Error("Not authenticated");
  const { preferences, columns } = splitProfilePatch(patch);
  if (!preferences && !columns) return;
  const client = await loadSupabaseClient();
  // The procedure first: a preferences patch is checked key by key there, and a
  // refusal should stop the rest of the patch too.
  if (preferences) {
    const { error } = await client.rpc("merge_notification_preferences", { p_patch: preferences });
    if (error) throw error;
  }
  if (columns) {
    const { error } = await client.from("profiles").update(columns).eq("user_id", userId);
    if (error) throw error;
  }
}

interface Snapshot {
  previous: Profile | undefined;
}

export function useUpdateProfile() {
  const { user } = useAuth();
  const userId = user?.id;
  const queryClient = useQueryClient();
  const key = qk.profile(userId);
  return useMutation<void, Error, ProfilePatch, Snapshot>({
    mutationFn: (patch) => updateProfile(userId, patch),
    onMutate: async (patch) => {
      await queryClient.cancelQueries({ queryKey: key });
      const previous = queryClient.getQueryData<Profile>(key);
      if (previous) queryClient.setQueryData<Profile>(key, applyProfilePatch(previous, patch));
      return { previous };
    },
    onError: (_failure, _patch, snapshot) => {
      if (snapshot?.previous) queryClient.setQueryData(key, snapshot.previous);
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: key }),
  });
}
