import { useMemo } from "react";
import { profileQueryOptions } from "@features/account";
import { isLoadFailure } from "@core/data/load-failure";
import { useQuery } from "@core/data/use-query";

export interface ProfileNames {
  displayName: string | null;
  sanctuaryName: string | null;
}

const NONE: ProfileNames = { displayName: null, sanctuaryName: null };

const named = (value: string | null) => (value?.trim() ? value : null);

/** The names the profile already holds, or null while they load; a failed read counts as none. */
export function useProfileNames(userId: string): ProfileNames | null {
  const profile = useQuery(profileQueryOptions(userId));
  const { data } = profile;
  const failed = isLoadFailure(profile);
  return useMemo(() => {
    if (data) {
      return { displayName: named(data.displayName), sanctuaryName: named(data.sanctuaryName) };
    }
    return failed ? NONE : null;
  }, [data, failed]);
}
