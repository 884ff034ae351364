// The profile's care settings the engine takes: the growth intent with the hemisphere, and the
// opt-ins for rotating and misting. Without a profile, the defaults.
import { useMemo } from "react";
import { profileQueryOptions, type CareIntent } from "@features/account";
import { useAuth } from "@features/auth";
import { useQuery } from "@core/data/use-query";
import { DEFAULT_CARE_INTENT } from "../engine/intent";
import { careOptInsOf, type CareOptIns } from "../engine/extras";

export interface CareSettings {
  careIntent: CareIntent;
  optIns: CareOptIns;
  isLoading: boolean;
}

export function useCareSettings(): CareSettings {
  const userId = useAuth().user?.id;
  const profile = useQuery(profileQueryOptions(userId));
  const rotate = profile.data?.rotateEnabled === true;
  const mist = profile.data?.mistEnabled === true;
  // One object per pair of switches, so derivations keyed on it are not redone every render.
  const optIns = useMemo(
    () => careOptInsOf({ rotateEnabled: rotate, mistEnabled: mist }),
    [rotate, mist],
  );
  return {
    careIntent: profile.data?.careIntent ?? DEFAULT_CARE_INTENT,
    optIns,
    isLoading: profile.isLoading,
  };
}
