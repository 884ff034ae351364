import { useMemo } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { useSanctuary } from "@features/plants";
import { useGuardianHemisphere } from "../../use-guardian-hemisphere";
import type { GrowEvent } from "../grow-transitions";
import { methodsLine, viabilityLine } from "../parent-lines";

interface ParentStepProps {
  dispatch(event: GrowEvent): void;
}

export function ParentStep({ dispatch }: ParentStepProps) {
  const { t } = useTranslation("sanctuary");
  const sanctuary = useSanctuary();
  const { hemisphere } = useGuardianHemisphere();
  const now = useMemo(() => new Date(), []);

  if (sanctuary.isError) {
    return (
      <div className="grow-status" role="alert">
        <p>{t("grow.parents.error")}</p>
        <button type="button" className="button" onClick={() => void sanctuary.refetch()}>
          {t("grow.parents.retry")}
        </button>
      </div>
    );
  }
  if (!sanctuary.data) {
    return (
      <p className="grow-status" role="status">
        {t("grow.parents.loading")}
      </p>
    );
  }
  if (sanctuary.data.length === 0) {
    return (
      <div className="grow-empty">
        <h2>{t("grow.parents.emptyTitle")}</h2>
        <p>{t("grow.parents.emptyBody")}</p>
        <div className="grow-empty__actions">
          <button
            type="button"
            className="button"
            onClick={() => dispatch({ type: "pick-type", growType: "owned" })}
          >
            {t("grow.parents.addOwned")}
          </button>
          <button
            type="button"
            className="button"
            onClick={() => dispatch({ type: "pick-type", growType: "seed" })}
          >
            {t("grow.parents.startSeed")}
          </button>
        </div>
      </div>
    );
  }
  return (
    <fieldset className="grow-options">
      <legend className="grow-legend">{t("grow.parents.legend")}</legend>
      {sanctuary.data.map((plant) => (
        <button
          key={plant.id}
          type="button"
          className="grow-option"
          onClick={() =>
            dispatch({
              type: "pick-parent",
              parentId: plant.id,
              parentName: plant.name ?? "",
              species: plant.species,
            })
          }
        >
          <span className="grow-option__title">{plant.name}</span>
          {plant.species && <span className="grow-option__species">{plant.species}</span>}
          <span className="grow-option__body">{viabilityLine(plant, t)}</span>
          <span className="grow-option__body">{methodsLine(plant, hemisphere, now, t)}</span>
        </button>
      ))}
    </fieldset>
  );
}
