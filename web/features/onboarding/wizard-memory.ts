import type { OnboardingData } from "./wizard-data";

export interface WizardSnapshot {
  step: number;
  /** The step the wizard last came from; the summary means the user is editing from it. */
  previousStep: number | null;
  data: OnboardingData;
  /** How many history entries the wizard has pushed. */
  depth: number;
}

// Kept for the life of the page, so leaving the route and coming back finds
// the wizard exactly as it was, without waiting for the stored draft.
let kept: { userId: string; snapshot: WizardSnapshot } | null = null;

export function rememberWizard(userId: string, snapshot: WizardSnapshot): void {
  kept = { userId, snapshot };
}

export function recallWizard(userId: string): WizardSnapshot | null {
  return kept?.userId === userId ? kept.snapshot : null;
}

export function forgetWizard(): void {
  kept = null;
}
