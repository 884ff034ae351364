import { useTranslation } from "@core/i18n/use-translation";
import { GROW_TYPES } from "../grow-state";
import type { GrowEvent } from "../grow-transitions";

interface ChoiceStepProps {
  dispatch(event: GrowEvent): void;
}

export function ChoiceStep({ dispatch }: ChoiceStepProps) {
  const { t } = useTranslation("sanctuary");
  return (
    <fieldset className="grow-options">
      <legend className="grow-legend">{t("grow.choice.legend")}</legend>
      {GROW_TYPES.map((growType) => (
        <button
          key={growType}
          type="button"
          className="grow-option"
          onClick={() => dispatch({ type: "pick-type", growType })}
        >
          <span className="grow-option__title">{t(`grow.choice.${growType}.title`)}</span>
          <span className="grow-option__body">{t(`grow.choice.${growType}.body`)}</span>
        </button>
      ))}
    </fieldset>
  );
}
