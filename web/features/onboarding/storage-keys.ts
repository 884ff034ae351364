// Apart from the draft itself: the onboarding gate, which the entry carries, needs only these.

export function onboardingDraftKey(userId: string): string {
  return `fh.onboarding.draft.${userId}`;
}

/** The session-store key that remembers a user chose "Finish later". */
export function onboardingDeferralKey(userId: string): string {
  return `fh.onboarding.deferred.${userId}`;
}
