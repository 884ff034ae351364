import { useEffect, useId, useRef, useState } from "react";
import { TextInput } from "@core/controls";
import { useTranslation } from "@core/i18n/use-translation";
import { useProfileNames } from "../profile-names";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";
import { summaryGroups } from "../summary";
import { useSanctuarySuggestions } from "../use-sanctuary-suggestions";
import { isTouched, stepIndexOf, withTouched } from "../wizard-data";

interface SummaryStepProps extends StepProps {
  userId: string;
  saving: boolean;
  saveError: string | null;
  onJump(step: number): void;
}

export function SummaryStep(props: SummaryStepProps) {
  const { data, update, step, onNext, onBack, onClose, onJump, saving, saveError, userId } = props;
  const { t } = useTranslation("onboarding");
  const [shuffle, setShuffle] = useState(0);
  const suggestions = useSanctuarySuggestions(data, shuffle);
  const profile = useProfileNames(userId);
  const nameId = useId();
  const yourNameId = useId();

  // Once the profile has answered: what it holds, else the first suggestion, unless the user typed.
  const prefilled = useRef(false);
  useEffect(() => {
    if (!profile || prefilled.current) return;
    prefilled.current = true;
    update((current) => {
      let next = current;
      if (!isTouched(current, "sanctuaryName")) {
        if (profile.sanctuaryName) next = { ...next, sanctuaryName: profile.sanctuaryName };
        else if (!current.sanctuaryName.trim() && suggestions[0]) {
          next = { ...next, sanctuaryName: suggestions[0] };
        }
      }
      if (current.displayName === null && profile.displayName) {
        next = { ...next, displayName: profile.displayName };
      }
      return next;
    });
  }, [profile, suggestions, update]);

  const chooseName = (sanctuaryName: string) =>
    update((current) => withTouched({ ...current, sanctuaryName }, "sanctuaryName"));

  const buttonLabel = saving
    ? t("summary.activating")
    : saveError
      ? t("summary.tryAgain")
      : t("summary.enter");

  return (
    <StepFrame
      step={step}
      stepKey="summary"
      skipped={data.skipped}
      incomplete={data.sanctuaryName.trim() ? null : t("summary.nameRequired")}
      continueLabel={buttonLabel}
      busy={saving}
      error={saveError ? t(saveError) : null}
      onContinue={onNext}
      onBack={onBack}
      onClose={onClose}
    >
      <div className="onboarding-field">
        <label htmlFor={nameId}>{t("summary.nameLabel")}</label>
        <TextInput
          id={nameId}
          type="text"
          placeholder={t("summary.namePlaceholder")}
          value={data.sanctuaryName}
          onChange={(event) => chooseName(event.target.value)}
        />
        {suggestions.length > 0 && (
          <div className="onboarding-suggestions" aria-label={t("summary.suggestionsLabel")}>
            {suggestions.map((name) => (
              <button
                key={name}
                type="button"
                className="onboarding-chip"
                aria-pressed={data.sanctuaryName === name}
                onClick={() => chooseName(name)}
              >
                {name}
              </button>
            ))}
            <button
              type="button"
              className="button button--quiet"
              onClick={() => setShuffle((count) => count + 1)}
            >
              {t("summary.shuffle")}
            </button>
          </div>
        )}
      </div>
      <div className="onboarding-field">
        <label htmlFor={yourNameId}>{t("summary.yourName")}</label>
        <TextInput
          id={yourNameId}
          type="text"
          autoComplete="name"
          value={data.displayName ?? ""}
          onChange={(event) => update({ displayName: event.target.value })}
        />
      </div>
      {summaryGroups(data, t).map((group) => (
        <section key={group.key} className="onboarding-summary-group">
          <h2>{t(`summary.groups.${group.key}`)}</h2>
          <ul>
            {group.rows.map((row) => (
              <li key={row.key}>
                <button
                  type="button"
                  className="onboarding-summary-row"
                  title={t("summary.opensStep")}
                  onClick={() => onJump(stepIndexOf(row.step))}
                >
                  <span className="onboarding-summary-row__label">
                    {t(`summary.rows.${row.key}`)}
                  </span>
                  <span className="onboarding-summary-row__value">{row.value}</span>
                  {data.skipped.includes(row.step) && (
                    <span className="onboarding-summary-row__tag">{t("summary.default")}</span>
                  )}
                </button>
              </li>
            ))}
          </ul>
        </section>
      ))}
    </StepFrame>
  );
}
