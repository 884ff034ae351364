import { useEffect, useId, useMemo, useRef } from "react";
import { useSearchParams } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import "./grow.css";
import { DiscardDialog } from "./discard-dialog";
import { headerCopy } from "./grow-copy";
import { growEntryKey, readGrowEntry } from "./grow-entry";
import { stepIndex } from "./grow-state";
import { ProgressRail } from "./progress-rail";
import { ChoiceStep } from "./steps/choice-step";
import { MethodStep } from "./steps/method-step";
import { ParentStep } from "./steps/parent-step";
import { ReviewStep } from "./steps/review-step";
import { SeedEnvStep } from "./steps/seed-env-step";
import { SeedIdentityStep } from "./steps/seed-identity-step";
import { useGrowWizard } from "./use-grow-wizard";

/** The grow wizard at `/grow`; other entry parameters start another wizard. */
export function GrowScreen() {
  const [params] = useSearchParams();
  const key = useMemo(() => growEntryKey(readGrowEntry(params)), [params]);
  return <GrowWizardView key={key} />;
}

function GrowWizardView() {
  const { t } = useTranslation("sanctuary");
  const headingId = useId();
  const wizard = useGrowWizard();
  const { state, dispatch } = wizard;
  const header = headerCopy(state, t);
  const heading = useRef<HTMLHeadingElement>(null);

  // The control that moved the wizard is gone with its step; the new step starts at its heading,
  // so the keyboard continues from there and a screen reader reads where it is.
  const shownStep = useRef(state.step);
  useEffect(() => {
    if (shownStep.current === state.step) return;
    shownStep.current = state.step;
    heading.current?.focus({ preventScroll: false });
  }, [state.step]);

  return (
    <section className="grow" aria-labelledby={headingId}>
      <header className="grow__header">
        <p className="grow__eyebrow">{header.eyebrow}</p>
        <h1 id={headingId} ref={heading} className="grow__title" tabIndex={-1}>
          {header.title}
        </h1>
        <p className="grow__intro">{header.body}</p>
        <ProgressRail type={state.data.type} current={stepIndex(state.step)} />
      </header>
      <div className="grow__body">
        {state.step === "choice" && <ChoiceStep dispatch={dispatch} />}
        {state.step === "propagation-select" && <ParentStep dispatch={dispatch} />}
        {state.step === "propagation-method" && (
          <MethodStep data={state.data} dispatch={dispatch} />
        )}
        {state.step === "seed-identity" && (
          <SeedIdentityStep data={state.data} dispatch={dispatch} />
        )}
        {state.step === "seed-env" && <SeedEnvStep data={state.data} dispatch={dispatch} />}
        {state.step === "confirm" && (
          <ReviewStep
            state={state}
            dispatch={dispatch}
            onCommit={wizard.commit}
            committing={wizard.committing}
            failed={wizard.commitFailed}
          />
        )}
      </div>
      <footer className="grow__actions">
        <button
          type="button"
          className="button button--quiet"
          disabled={wizard.committing}
          onClick={wizard.back}
        >
          {t("grow.actions.back")}
        </button>
        <button
          type="button"
          className="button button--quiet"
          disabled={wizard.committing}
          onClick={wizard.cancel}
        >
          {t("grow.actions.cancel")}
        </button>
      </footer>
      <DiscardDialog
        open={wizard.confirmingDiscard}
        onKeep={wizard.keepEditing}
        onDiscard={wizard.discard}
      />
    </section>
  );
}
