import { clampStep } from "./wizard-data";

/** What each history entry the wizard writes carries. */
export interface WizardEntryState {
  fhOnboardingStep: number;
  fhOnboardingDepth: number;
}

export const LEAVE_WAIT_MS = 400;

export function entryState(step: number, depth: number): WizardEntryState {
  return { fhOnboardingStep: step, fhOnboardingDepth: depth };
}

/** The step an entry was written for, or null when the entry is not the wizard's. */
export function entryStep(state: unknown): number | null {
  const step = (state as Partial<WizardEntryState> | null)?.fhOnboardingStep;
  return typeof step === "number" && Number.isFinite(step) ? clampStep(step) : null;
}

export function entryDepth(state: unknown): number | null {
  const depth = (state as Partial<WizardEntryState> | null)?.fhOnboardingDepth;
  return typeof depth === "number" && Number.isFinite(depth) && depth >= 0 ? depth : null;
}

/**
 * Where a browser back or forward lands the wizard: the entry's step, and its
 * depth or, for an entry without one, one further in the direction of travel.
 */
export function poppedTo(
  state: unknown,
  current: { step: number; depth: number },
): { step: number; depth: number } | null {
  const step = entryStep(state);
  if (step === null) return null;
  const forward = step > current.step;
  const depth = entryDepth(state) ?? Math.max(0, current.depth + (forward ? 1 : -1));
  return { step, depth };
}
