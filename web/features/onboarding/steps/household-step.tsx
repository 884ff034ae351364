import { useId } from "react";
import { Select } from "@core/controls";
import { useTranslation } from "@core/i18n/use-translation";
import { DELIVERY_TIMES, NAMING_STYLES } from "../catalogues";
import { ChoiceGroup, SwitchRow } from "../choices";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";

type PetsAnswer = "yes" | "no";

export function HouseholdStep({ data, update, step, onNext, onBack, onClose, onSkip }: StepProps) {
  const { t } = useTranslation("onboarding");
  const timeId = useId();
  const pets: PetsAnswer | null = data.hasPets === null ? null : data.hasPets ? "yes" : "no";

  return (
    <StepFrame
      step={step}
      stepKey="household"
      skipped={data.skipped}
      onContinue={onNext}
      onBack={onBack}
      onClose={onClose}
      onSkip={onSkip}
    >
      <ChoiceGroup<PetsAnswer>
        label={t("household.petsLabel")}
        value={pets}
        onChoose={(answer) => update({ hasPets: answer === "yes" })}
        options={[
          { value: "yes", label: t("household.yes") },
          { value: "no", label: t("household.no") },
        ]}
      />
      {pets === null && <p className="onboarding-note">{t("household.petsUnanswered")}</p>}
      <ChoiceGroup
        label={t("household.namingLabel")}
        value={data.namingStyle}
        onChoose={(namingStyle) => update({ namingStyle })}
        options={NAMING_STYLES.map((value) => ({
          value,
          label: t(`naming.${value}.label`),
          hint: t(`naming.${value}.hint`),
        }))}
      />
      <fieldset className="onboarding-group">
        <legend>{t("household.remindersLabel")}</legend>
        <SwitchRow
          label={t("household.push.label")}
          hint={t("household.push.hint")}
          on={data.pushEnabled}
          onChange={(pushEnabled) => update({ pushEnabled })}
        />
        <SwitchRow
          label={t("household.email.label")}
          hint={t("household.email.hint")}
          on={data.emailEnabled}
          onChange={(emailEnabled) => update({ emailEnabled })}
        />
        <div className="onboarding-field">
          <label htmlFor={timeId}>{t("household.morning.label")}</label>
          <Select
            id={timeId}
            value={data.deliveryTime}
            onChange={(event) => update({ deliveryTime: event.target.value })}
          >
            {DELIVERY_TIMES.map((time) => (
              <option key={time} value={time}>
                {time}
              </option>
            ))}
          </Select>
          <p className="onboarding-note">{t("household.morning.hint")}</p>
        </div>
      </fieldset>
    </StepFrame>
  );
}
