import { useQueryClient } from "@core/data/use-query";
import { useEffect, useState } from "react";
import { secureStorage } from "@core/data/secure-storage";
import type { Profile } from "@features/account/profile/profile";
import { readProfileForGate } from "@features/account/profile/use-profile";
import type { SessionStatus } from "@features/auth/use-auth";
import { onboardingDeferralKey } from "@features/onboarding/storage-keys";
import { CURRENT_ONBOARDING_VERSION } from "@features/onboarding/tiers";

export { CURRENT_ONBOARDING_VERSION, onboardingDeferralKey };

export type OnboardingGateState = "loading" | "complete" | "deferred" | "incomplete";

export function resolveOnboardingGate(
  profile: Pick<Profile, "hasCompletedOnboarding" | "onboardingVersion"> | null,
  failed: boolean,
  deferred: boolean,
): OnboardingGateState {
  if (failed) return "complete";
  if (profile?.hasCompletedOnboarding && profile.onboardingVersion >= CURRENT_ONBOARDING_VERSION) {
    return "complete";
  }
  return deferred ? "deferred" : "incomplete";
}

async function isDeferred(userId: string): Promise<boolean> {
  try {
    return (await secureStorage.getItem(onboardingDeferralKey(userId))) === "1";
  } catch {
    return false;
  }
}

export function useOnboardingGate(
  status: SessionStatus,
  userId: string | undefined,
): OnboardingGateState {
  const queryClient = useQueryClient();
  const [result, setResult] = useState<{ userId: string; state: OnboardingGateState } | null>(null);

  useEffect(() => {
    if (status !== "authenticated" || !userId) return;
    let live = true;
    void (async () => {
      const read = await readProfileForGate(queryClient, userId);
      const state =
        read.kind === "read"
          ? resolveOnboardingGate(read.profile, false, await isDeferred(userId))
          : resolveOnboardingGate(null, true, false);
      if (live) setResult({ userId, state });
    })();
    return () => {
      live = false;
    };
  }, [queryClient, status, userId]);

  return status === "authenticated" && userId && result?.userId === userId
    ? result.state
    : "loading";
}
