import { useTranslation } from "@core/i18n/use-translation";
import type { ThemePreference } from "@core/theme/preference";
import { setThemePreference } from "@core/theme/theme-store";
import { useTheme } from "@core/theme/use-theme";
import { fillTemplate } from "@core/i18n/fill-template";
import { ChoiceGroup, ToggleChip } from "../choices";
import { GOALS, type Goal } from "../goals";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";
import { withGoals } from "../wizard-data";

const APPEARANCES: readonly ThemePreference[] = ["light", "dark", "system"];

export function IntentionStep({ data, update, step, onNext, onClose, onSkip }: StepProps) {
  const { t } = useTranslation("onboarding");
  const theme = useTranslation("sanctuary");
  const { preference } = useTheme();

  const toggle = (goal: Goal) =>
    update((current) => {
      const chosen = current.goals.includes(goal)
        ? current.goals.filter((kept) => kept !== goal)
        : [...current.goals, goal];
      return withGoals(
        current,
        GOALS.filter((known) => chosen.includes(known)),
      );
    });

  const tier = data.interfaceTier ?? "steward";
  return (
    <StepFrame
      step={step}
      stepKey="intention"
      skipped={data.skipped}
      onContinue={onNext}
      onClose={onClose}
      onSkip={onSkip}
    >
      <div className="onboarding-chips onboarding-chips--cards">
        {GOALS.map((goal) => (
          <ToggleChip
            key={goal}
            pressed={data.goals.includes(goal)}
            onToggle={() => toggle(goal)}
            hint={t(`intention.goals.${goal}.hint`)}
          >
            {t(`intention.goals.${goal}.label`)}
          </ToggleChip>
        ))}
      </div>
      <ul className="onboarding-live" aria-live="polite">
        <li>{fillTemplate(t("intention.summaryView"), { tier: t(`tiers.${tier}.label`) })}</li>
        <li>
          {fillTemplate(t("intention.summaryGrowth"), {
            intent: t(`intents.${data.growthIntent}.label`),
          })}
        </li>
        {data.goals.includes("rescue") && <li>{t("intention.summaryRescue")}</li>}
      </ul>
      <ChoiceGroup
        label={t("intention.appearance")}
        value={preference}
        onChoose={setThemePreference}
        options={APPEARANCES.map((value) => ({ value, label: theme.t(`theme.${value}`) }))}
      />
    </StepFrame>
  );
}
