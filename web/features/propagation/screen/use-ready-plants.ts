import { useMemo } from "react";
import { useQuery } from "@core/data/use-query";
import { profileQueryOptions } from "@features/account";
import { useAuth } from "@features/auth";
import { useSanctuary } from "@features/plants";
import { deriveReadyPlants } from "../ready-plants";
import { useGuardianHemisphere } from "../use-guardian-hemisphere";

/** The profile's propagation switch and, when it is on, the plants ready now. */
export function useReadyPlants() {
  const { user } = useAuth();
  const profile = useQuery(profileQueryOptions(user?.id));
  const sanctuary = useSanctuary();
  const { hemisphere } = useGuardianHemisphere();
  const ready = useMemo(
    () =>
      sanctuary.data
        ? deriveReadyPlants(sanctuary.data, { hemisphere, now: new Date() })
        : undefined,
    [sanctuary.data, hemisphere],
  );
  return { profile, sanctuary, ready };
}
