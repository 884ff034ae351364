import { useId, type ReactNode } from "react";
import { Button } from "@core/controls";
import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { TOTAL_STEPS, type StepKey } from "./wizard-data";

interface StepFrameProps {
  step: number;
  skipped: readonly StepKey[];
  stepKey: StepKey;
  children: ReactNode;
  /**
   * Why Continue is disabled, absent while the step is complete; true when the
   * step already says why in its own lines.
   */
  incomplete?: string | true | null;
  continueLabel?: string;
  busy?: boolean;
  onContinue(): void;
  onBack?: () => void;
  onClose(): void;
  onSkip?: () => void;
  error?: string | null;
}

/** The parts every step shares: where it stands, its heading and its way on. */
export function StepFrame({
  step,
  skipped,
  stepKey,
  children,
  incomplete,
  continueLabel,
  busy,
  onContinue,
  onBack,
  onClose,
  onSkip,
  error,
}: StepFrameProps) {
  const { t } = useTranslation("onboarding");
  const headingId = useId();
  const blockedId = useId();
  const skippedNames = skipped.map((key) => t(`steps.${key}`)).join(", ");
  return (
    <section className="onboarding-step" aria-labelledby={headingId}>
      <header className="onboarding-step__head">
        <p className="onboarding-step__count">
          {fillTemplate(t("common.stepOf"), { n: step, total: TOTAL_STEPS })}
        </p>
        {skipped.length > 0 && (
          <p className="onboarding-step__skipped">
            {fillTemplate(t("common.skippedSteps"), { steps: skippedNames })}
          </p>
        )}
        {onBack && (
          <button type="button" className="button button--quiet" onClick={onClose}>
            {t("common.finishLater")}
          </button>
        )}
      </header>
      <p className="onboarding-step__eyebrow">{t(`${stepKey}.eyebrow`)}</p>
      <h1 id={headingId} className="onboarding-step__title">
        <span>{t(`${stepKey}.title.lead`)}</span> <em>{t(`${stepKey}.title.tail`)}</em>
      </h1>
      <p className="onboarding-step__intro">{t(`${stepKey}.intro`)}</p>
      <div className="onboarding-step__body">{children}</div>
      {error && (
        <p className="form-error" role="alert">
          {error}
        </p>
      )}
      <footer className="onboarding-step__actions">
        {onBack ? (
          <button type="button" className="button button--quiet" onClick={onBack}>
            {t("common.back")}
          </button>
        ) : (
          <button type="button" className="button button--quiet" onClick={onClose}>
            {t("common.finishLater")}
          </button>
        )}
        {onSkip && (
          <button
            type="button"
            className="button button--quiet"
            title={t("common.skipHint")}
            onClick={onSkip}
          >
            {t("common.skip")}
          </button>
        )}
        <Button
          tone="primary"
          disabled={Boolean(incomplete)}
          busy={busy}
          aria-describedby={typeof incomplete === "string" ? blockedId : undefined}
          onClick={onContinue}
        >
          {continueLabel ?? t("common.continue")}
        </Button>
        {/* Beside the button it explains, where the eye goes when the press does nothing. */}
        {typeof incomplete === "string" && (
          <p id={blockedId} className="onboarding-step__blocked">
            {incomplete}
          </p>
        )}
      </footer>
    </section>
  );
}
