import { useId, useState } from "react";
import { TextInput } from "@core/controls";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { LANG_DISPLAY_NAMES, VISIBLE_LANGS, type Lang } from "@core/i18n/langs";
import { unitsForLang, type Units } from "@core/i18n/units";
import { useTranslation } from "@core/i18n/use-translation";
import { ChoiceGroup, SwitchRow } from "../choices";
import { geocoder } from "@core/places/geocoder";
import { detectedPlace } from "@core/places/geocoding";
import { hemisphereOf, withLocationText } from "../place-rules";
import { StepFrame } from "../step-frame";
import type { StepProps } from "../step-props";
import { useLocationCheck, type LocationCheck } from "../use-location-check";
import { withTouched } from "../wizard-data";

interface PlaceStepProps extends StepProps {
  /** Shows a failure that outlives the step's own lines. */
  notify(message: string): void;
}

const canDetect = () =>
  !isDesktopShell && typeof navigator !== "undefined" && "geolocation" in navigator;

export function PlaceStep(props: PlaceStepProps) {
  const { data, update, step, onNext, onBack, onClose, onSkip, notify } = props;
  const { t, lang, setLang } = useTranslation("onboarding");
  const { check, checkNow } = useLocationCheck(data, update, lang, geocoder);
  const [confirming, setConfirming] = useState(false);
  const [detectFailed, setDetectFailed] = useState(false);
  const [detecting, setDetecting] = useState(false);
  const locationId = useId();
  const placed = data.latitude !== null && data.longitude !== null;

  const chooseLang = (code: Lang) => {
    setLang(code);
    update({ language: code, units: unitsForLang(code) });
  };

  const detect = () => {
    setDetectFailed(false);
    setDetecting(true);
    navigator.geolocation.getCurrentPosition(
      (position) => {
        setDetecting(false);
        update(detectedPlace(position.coords.latitude, position.coords.longitude));
      },
      () => {
        setDetecting(false);
        setDetectFailed(true);
      },
    );
  };

  const proceed = async () => {
    if (!data.location.trim()) {
      onSkip();
      return;
    }
    if (placed) {
      onNext();
      return;
    }
    setConfirming(true);
    const outcome = await checkNow();
    setConfirming(false);
    if (outcome.kind === "not-found") notify(t("place.status.invalid"));
    else onNext();
  };

  return (
    <StepFrame
      step={step}
      stepKey="place"
      skipped={data.skipped}
      incomplete={check.kind === "invalid" || null}
      busy={confirming}
      continueLabel={confirming ? t("place.status.checking") : undefined}
      onContinue={() => void proceed()}
      onBack={onBack}
      onClose={onClose}
      onSkip={onSkip}
    >
      {VISIBLE_LANGS.length > 1 && (
        <ChoiceGroup
          label={t("place.languageLabel")}
          value={lang}
          onChoose={chooseLang}
          options={VISIBLE_LANGS.map((code) => ({ value: code, label: LANG_DISPLAY_NAMES[code] }))}
        />
      )}
      <div className="onboarding-field">
        <label htmlFor={locationId}>{t("place.locationLabel")}</label>
        <TextInput
          id={locationId}
          type="text"
          autoComplete="address-level2"
          placeholder={t("place.locationPlaceholder")}
          value={data.location}
          onChange={(event) => update((current) => withLocationText(current, event.target.value))}
        />
        {canDetect() && (
          <button
            type="button"
            className="button button--quiet"
            disabled={detecting}
            onClick={detect}
          >
            {detecting ? t("place.detecting") : t("place.autoDetect")}
          </button>
        )}
        <CheckLine check={check} />
        {detectFailed && (
          <p className="form-error" role="alert">
            {t("place.detectFailed")}
          </p>
        )}
      </div>
      <ChoiceGroup<Units>
        label={t("place.unitsLabel")}
        value={data.units}
        onChoose={(units) => update((current) => withTouched({ ...current, units }, "units"))}
        options={[
          { value: "metric", label: t("place.metric") },
          { value: "imperial", label: t("place.imperial") },
        ]}
      />
      <SwitchRow
        label={t("place.weatherLabel")}
        on={data.weatherEnabled}
        onChange={(weatherEnabled) => update({ weatherEnabled })}
      />
      <SwitchRow
        label={t("place.seasonalLabel")}
        hint={t(`place.seasonalHint.${hemisphereOf(data.latitude)}`)}
        on={data.seasonalCareEnabled}
        onChange={(seasonalCareEnabled) =>
          update((current) => withTouched({ ...current, seasonalCareEnabled }, "seasonalCare"))
        }
      />
    </StepFrame>
  );
}

function CheckLine({ check }: { check: LocationCheck }) {
  const { t } = useTranslation("onboarding");
  if (check.kind === "idle") return null;
  const text =
    check.kind === "valid"
      ? [t("place.status.valid"), check.name].filter(Boolean).join(" · ")
      : t(`place.status.${check.kind}`);
  return (
    <p className={`onboarding-check onboarding-check--${check.kind}`} role="status">
      {text}
    </p>
  );
}
