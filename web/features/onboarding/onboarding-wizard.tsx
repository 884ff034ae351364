import { useCallback, useLayoutEffect } from "react";
import "./onboarding.css";
import { GrowthStep } from "./steps/growth-step";
import { HouseholdStep } from "./steps/household-step";
import { IntentionStep } from "./steps/intention-step";
import { PlaceStep } from "./steps/place-step";
import { RoomsStep } from "./steps/rooms-step";
import { SummaryStep } from "./steps/summary-step";
import type { StepProps } from "./step-props";
import { useOnboardingWizard } from "./use-onboarding-wizard";
import { applyUpdate, stepKeyAt, withAnswered, type DataUpdate } from "./wizard-data";

interface OnboardingWizardProps {
  userId: string;
  /** Shows a failure as a toast. */
  notify(message: string): void;
}

/** The six steps; nothing shows until the wizard knows where the user left off. */
export function OnboardingWizard({ userId, notify }: OnboardingWizardProps) {
  const wizard = useOnboardingWizard(userId);
  const key = stepKeyAt(wizard.step);
  const { update: updateData, skip } = wizard;

  const update = useCallback(
    (change: DataUpdate) => updateData((data) => withAnswered(applyUpdate(data, change), key)),
    [updateData, key],
  );
  const onSkip = useCallback(() => skip(key), [skip, key]);

  // A step replaces the one before in place, so the page would keep the old step's scroll
  // position and open the new one half-way down: each step starts at its top.
  const shownStep = wizard.ready ? wizard.step : null;
  useLayoutEffect(() => {
    if (shownStep !== null) window.scrollTo({ top: 0, left: 0, behavior: "instant" });
  }, [shownStep]);

  if (!wizard.ready) return null;

  const props: StepProps = {
    data: wizard.data,
    update,
    step: wizard.step,
    onNext: wizard.next,
    onBack: wizard.step > 1 ? wizard.back : undefined,
    onClose: wizard.finishLater,
    onSkip,
  };
  return (
    <main className="onboarding">
      {key === "intention" && <IntentionStep {...props} />}
      {key === "growth" && <GrowthStep {...props} />}
      {key === "place" && <PlaceStep {...props} notify={notify} />}
      {key === "rooms" && <RoomsStep {...props} />}
      {key === "household" && <HouseholdStep {...props} />}
      {key === "summary" && (
        <SummaryStep
          {...props}
          userId={userId}
          onNext={wizard.save}
          onJump={wizard.jump}
          saving={wizard.saving}
          saveError={wizard.saveError}
        />
      )}
    </main>
  );
}
