import { useQuery } from "@core/data/use-query";
import { profileQueryOptions } from "@features/account";
import { useAuth } from "@features/auth";
import type { Hemisphere } from "./seasons";

export interface GuardianHemisphere {
  hemisphere: Hemisphere;
  /** The profile says where the user lives; otherwise the northern hemisphere is assumed. */
  known: boolean;
}

/** The hemisphere of the signed-in user's profile, for the seasons they live in. */
export function useGuardianHemisphere(): GuardianHemisphere {
  const { user } = useAuth();
  const profile = useQuery(profileQueryOptions(user?.id)).data;
  if (!profile) return { hemisphere: "northern", known: false };
  return {
    hemisphere: profile.careIntent.hemisphere,
    known: profile.latitude !== null || (profile.location ?? "").trim() !== "",
  };
}
