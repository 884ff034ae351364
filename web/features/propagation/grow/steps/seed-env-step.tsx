import { useId } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { HUMIDITY_CHOICES, LIGHT_CHOICES, type GrowData } from "../grow-state";
import type { GrowEvent } from "../grow-transitions";

interface SeedEnvStepProps {
  data: GrowData;
  dispatch(event: GrowEvent): void;
}

export function SeedEnvStep({ data, dispatch }: SeedEnvStepProps) {
  const { t } = useTranslation("sanctuary");
  const locationId = useId();
  const group = useId();

  return (
    <form
      className="grow-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        dispatch({
          type: "set-seed-env",
          location: data.location,
          light: data.light,
          humidity: data.humidity,
        });
      }}
    >
      <div className="grow-field">
        <label htmlFor={locationId}>{t("grow.environment.location")}</label>
        <input
          id={locationId}
          value={data.location}
          placeholder={t("grow.environment.locationPlaceholder")}
          autoComplete="off"
          onChange={(event) =>
            dispatch({ type: "draft", fields: { location: event.target.value } })
          }
        />
      </div>
      <fieldset className="grow-chips">
        <legend className="grow-legend">{t("grow.environment.light")}</legend>
        {LIGHT_CHOICES.map((light) => (
          <label key={light} className="grow-chip">
            <input
              type="radio"
              name={`${group}-light`}
              checked={data.light === light}
              onChange={() => dispatch({ type: "draft", fields: { light } })}
            />
            {t(`grow.light.${light}`)}
          </label>
        ))}
      </fieldset>
      <fieldset className="grow-chips">
        <legend className="grow-legend">{t("grow.environment.humidity")}</legend>
        {HUMIDITY_CHOICES.map((humidity) => (
          <label key={humidity} className="grow-chip">
            <input
              type="radio"
              name={`${group}-humidity`}
              checked={data.humidity === humidity}
              onChange={() => dispatch({ type: "draft", fields: { humidity } })}
            />
            {t(`grow.humidity.${humidity}`)}
          </label>
        ))}
      </fieldset>
      <div className="grow-form__submit">
        <button type="submit" className="button button--primary">
          {t("grow.actions.continue")}
        </button>
      </div>
    </form>
  );
}
