import { useAuth } from "@features/auth";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { qk } from "@core/data/query-keys";
import { useMutation, useQueryClient } from "@core/data/use-query";
import type { Profile } from "./profile";
import { applyProfilePatch, type ProfilePatch } from "./profile-patch";
import { updateProfile } from "./profile-write";

interface Snapshot {
  previous: Profile | undefined;
}

export function useUpdateProfile() {
  const { user } = useAuth();
  const userId = user?.id;
  const queryClient = useQueryClient();
  const key = qk.profile(userId);
  return useMutation<void, Error, ProfilePatch, Snapshot>({
    mutationFn: async (patch) => updateProfile(await loadSupabaseClient(), userId, patch),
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
