import { useEffect, useState } from "react";
import { secureStorage } from "@core/data/secure-storage";
import type { SessionStatus } from "@features/auth/use-auth";
import { onboardingDeferralKey } from "@features/onboarding/draft";
import { CURRENT_ONBOARDING_VERSION } from "@features/onboarding/tiers";
import { readProfileForGate } from "./profile-read";

export { CURRENT_ONBOARDING_VERSION, onboardingDeferralKey };

export type OnboardingGateState = "loading" | "complete" | "deferred" | "incomplete";

export interface OnboardingRow {
  has_completed_onboarding?: boolean | null;
  onboarding_version?: number | null;
}

export function resolveOnboardingGate(
  row: OnboardingRow | null,
  failed: boolean,
  deferred: boolean,
): OnboardingGateState {
  if (failed) return "complete";
  if (
    row?.has_completed_onboarding &&
    (row.onboarding_version ?? 0) >= CURRENT_ONBOARDING_VERSION
  ) {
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
  const [result, setResult] = useState<{ userId: string; state: OnboardingGateState } | null>(null);

  useEffect(() => {
    if (status !== "authenticated" || !userId) return;
    let live = true;
    void (async () => {
      const read = await readProfileForGate<OnboardingRow>(
        userId,
        "has_completed_onboarding, onboarding_version",
      );
      const state =
        read.kind === "row"
          ? resolveOnboardingGate(read.row, false, await isDeferred(userId))
          : resolveOnboardingGate(null, true, false);
      if (live) setResult({ userId, state });
    })();
    return () => {
      live = false;
    };
  }, [status, userId]);

  return status === "authenticated" && userId && result?.userId === userId
    ? result.state
    : "loading";
}
