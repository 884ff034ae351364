import { useTranslation } from "@core/i18n/use-translation";
import { ChoiceGroup } from "../choices";
import { defaultsForGoals, GROWTH_INTENTS, type GrowthIntent } from "../goals";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";
import { INTERFACE_TIERS, type InterfaceTier } from "@features/account";
import { TIER_TO_EXPERIENCE } from "../tiers";
import { withTouched } from "../wizard-data";

export function GrowthStep({ data, update, step, onNext, onBack, onClose, onSkip }: StepProps) {
  const { t } = useTranslation("onboarding");
  const suggested = defaultsForGoals(data.goals);
  const tier = data.interfaceTier ?? suggested.interfaceTier;
  const intent = data.growthIntent;
  const tag = t(data.goals.length > 0 ? "common.suggested" : "common.recommended");

  const chooseTier = (value: InterfaceTier) =>
    update((current) =>
      withTouched(
        { ...current, interfaceTier: value, experience: TIER_TO_EXPERIENCE[value] },
        "interfaceTier",
      ),
    );
  const chooseIntent = (value: GrowthIntent) =>
    update((current) => withTouched({ ...current, growthIntent: value }, "growthIntent"));

  const proceed = () => {
    update({ interfaceTier: tier, experience: TIER_TO_EXPERIENCE[tier], growthIntent: intent });
    onNext();
  };

  return (
    <StepFrame
      step={step}
      stepKey="growth"
      skipped={data.skipped}
      onContinue={proceed}
      onBack={onBack}
      onClose={onClose}
      onSkip={onSkip}
    >
      <ChoiceGroup
        label={t("growth.tierLabel")}
        value={tier}
        onChoose={chooseTier}
        options={INTERFACE_TIERS.map((value) => ({
          value,
          label: t(`tiers.${value}.label`),
          hint: `${t(`tiers.${value}.gloss`)}. ${t(`tiers.${value}.preview`)}`,
          tag: value === suggested.interfaceTier ? tag : undefined,
        }))}
      />
      <ChoiceGroup
        label={t("growth.intentLabel")}
        value={intent}
        onChoose={chooseIntent}
        options={GROWTH_INTENTS.map((value) => ({
          value,
          label: t(`intents.${value}.label`),
          hint: t(`intents.${value}.hint`),
          tag: value === suggested.growthIntent ? tag : undefined,
        }))}
      />
    </StepFrame>
  );
}
