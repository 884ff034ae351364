import { useQueryClient } from "@core/data/use-query";
import { useCallback, useEffect, useState } from "react";
import type { Profile } from "@features/account/profile/profile";
import { readProfileForGate } from "@features/account/profile/use-profile";
import type { SessionStatus } from "@features/auth/use-auth";

export type AgeGateState = "loading" | "attested" | "required";

/** A read that did not succeed lets the user through; only a profile without attestation stops them. */
export function resolveAgeGate(
  profile: Pick<Profile, "ageAttested"> | null,
  failed: boolean,
): AgeGateState {
  return failed || profile?.ageAttested ? "attested" : "required";
}

export interface AgeGate {
  state: AgeGateState;
  markAttested(): void;
}

export function useAgeGate(status: SessionStatus, userId: string | undefined): AgeGate {
  const queryClient = useQueryClient();
  const [result, setResult] = useState<{ userId: string; state: AgeGateState } | null>(null);

  useEffect(() => {
    if (status !== "authenticated" || !userId) return;
    let live = true;
    void readProfileForGate(queryClient, userId).then((read) => {
      if (!live) return;
      const state =
        read.kind === "read" ? resolveAgeGate(read.profile, false) : resolveAgeGate(null, true);
      setResult({ userId, state });
    });
    return () => {
      live = false;
    };
  }, [queryClient, status, userId]);

  const markAttested = useCallback(() => {
    if (userId) setResult({ userId, state: "attested" });
  }, [userId]);

  // A result for another user is as good as none.
  const state =
    status === "authenticated" && userId && result?.userId === userId ? result.state : "loading";
  return { state, markAttested };
}
