import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import {
  FACINGS,
  INDOOR_LOCATIONS,
  LIGHT_LEVELS,
  OUTDOOR_LOCATIONS,
  UNSURE_LIGHT,
  type LightChoice,
} from "../catalogues";
import { ChoiceGroup, SwitchRow, ToggleChip } from "../choices";
import { offersFacing, roomsComplete, toggleZone, withFacing, withLight } from "../room-rules";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";

const LIGHT_CHOICES: readonly LightChoice[] = [...LIGHT_LEVELS, UNSURE_LIGHT];

export function RoomsStep({ data, update, step, onNext, onBack, onClose, onSkip }: StepProps) {
  const { t } = useTranslation("onboarding");
  const anyRoom = data.indoorZones.length + data.outdoorZones.length > 0;
  const facing = offersFacing(data);

  // The light scale in the units chosen on the place step: lux for metric, foot-candles else.
  const scaleKey = data.units === "metric" ? "hintMetric" : "hint";
  const lightOption = (value: LightChoice) => ({
    value,
    label: t(`light.${value}.label`),
    hint: [
      t(`light.${value}.detail`),
      value === UNSURE_LIGHT ? "" : t(`light.${value}.${scaleKey}`),
    ]
      .filter(Boolean)
      .join(" · "),
  });

  return (
    <StepFrame
      step={step}
      stepKey="rooms"
      skipped={data.skipped}
      incomplete={roomsComplete(data) ? null : t("rooms.incomplete")}
      onContinue={anyRoom ? onNext : onSkip}
      onBack={onBack}
      onClose={onClose}
      onSkip={onSkip}
    >
      <fieldset className="onboarding-group">
        <legend>{t("rooms.indoorLabel")}</legend>
        <div className="onboarding-chips">
          {INDOOR_LOCATIONS.map(({ name_key }) => (
            <ToggleChip
              key={name_key}
              pressed={data.indoorZones.includes(name_key)}
              onToggle={() => update((current) => toggleZone(current, "indoor", name_key))}
            >
              {t(`zones.${name_key}`)}
            </ToggleChip>
          ))}
        </div>
      </fieldset>
      <fieldset className="onboarding-group">
        <legend>{t("rooms.outdoorLabel")}</legend>
        <div className="onboarding-chips">
          {OUTDOOR_LOCATIONS.map(({ name_key }) => (
            <ToggleChip
              key={name_key}
              pressed={data.outdoorZones.includes(name_key)}
              onToggle={() => update((current) => toggleZone(current, "outdoor", name_key))}
            >
              {t(`zones.${name_key}`)}
            </ToggleChip>
          ))}
        </div>
      </fieldset>
      {data.outdoorZones.length > 0 && data.weatherEnabled && (
        <SwitchRow
          label={t("rooms.rainLabel")}
          hint={t("rooms.rainHint")}
          on={data.rainAutoWaterEnabled}
          onChange={(rainAutoWaterEnabled) => update({ rainAutoWaterEnabled })}
        />
      )}
      {data.indoorZones.map((key) => {
        const zone = t(`zones.${key}`);
        return (
          <div key={key} className="onboarding-room">
            <ChoiceGroup
              label={fillTemplate(t("rooms.lightFor"), { zone })}
              value={data.lightByZone[key] ?? null}
              onChoose={(light) => update((current) => withLight(current, key, light))}
              options={LIGHT_CHOICES.map(lightOption)}
            />
            {data.lightByZone[key] === UNSURE_LIGHT && (
              <p className="onboarding-note">{t("rooms.unsureNote")}</p>
            )}
            {facing && (
              <ChoiceGroup
                label={`${zone}: ${t("rooms.facingFor")}`}
                value={data.facingByZone[key] ?? null}
                onChoose={(value) => update((current) => withFacing(current, key, value))}
                options={FACINGS.map((value) => ({ value, label: t(`facings.${value}`) }))}
              />
            )}
          </div>
        );
      })}
    </StepFrame>
  );
}
