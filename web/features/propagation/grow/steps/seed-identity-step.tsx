import { useId } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { useGuardianHemisphere } from "../../use-guardian-hemisphere";
import { identityBlocker } from "../create-input";
import type { GrowData } from "../grow-state";
import type { GrowEvent } from "../grow-transitions";
import { getSowingAdvisory } from "../sowing-advisory";

interface SeedIdentityStepProps {
  data: GrowData;
  dispatch(event: GrowEvent): void;
}

export function SeedIdentityStep({ data, dispatch }: SeedIdentityStepProps) {
  const { t } = useTranslation("sanctuary");
  const nameId = useId();
  const speciesId = useId();
  const blockedId = useId();
  const { hemisphere } = useGuardianHemisphere();
  const blocker = identityBlocker(data.name, data.species);
  const advisory = data.type === "seed" ? getSowingAdvisory(hemisphere, new Date()) : null;

  return (
    <form
      className="grow-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        if (!blocker)
          dispatch({ type: "set-seed-identity", name: data.name, species: data.species });
      }}
    >
      <div className="grow-field">
        <label htmlFor={nameId}>{t("grow.identity.name")}</label>
        <input
          id={nameId}
          value={data.name}
          placeholder={t("grow.identity.namePlaceholder")}
          autoComplete="off"
          onChange={(event) => dispatch({ type: "draft", fields: { name: event.target.value } })}
        />
      </div>
      <div className="grow-field">
        <label htmlFor={speciesId}>{t("grow.identity.species")}</label>
        <input
          id={speciesId}
          value={data.species}
          placeholder={t("grow.identity.speciesPlaceholder")}
          autoComplete="off"
          onChange={(event) => dispatch({ type: "draft", fields: { species: event.target.value } })}
        />
      </div>
      {advisory && (
        <section className="grow-advisory" aria-label={t("grow.advisory.label")}>
          <h3>{t(advisory.titleKey)}</h3>
          <p>{t(advisory.bodyKey)}</p>
        </section>
      )}
      {blocker && (
        <p id={blockedId} className="grow-blocked">
          {t(blocker)}
        </p>
      )}
      <div className="grow-form__submit">
        <button
          type="submit"
          className="button button--primary"
          disabled={blocker !== null}
          aria-describedby={blocker ? blockedId : undefined}
        >
          {t("grow.actions.continue")}
        </button>
      </div>
    </form>
  );
}
