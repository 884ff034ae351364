import type { DataUpdate, OnboardingData } from "./wizard-data";

/** What every step is handed by the wizard. */
export interface StepProps {
  data: OnboardingData;
  update(update: DataUpdate): void;
  step: number;
  onNext(): void;
  onBack?: () => void;
  onClose(): void;
  onSkip(): void;
}
