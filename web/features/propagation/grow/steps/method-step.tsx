import { useTranslation } from "@core/i18n/use-translation";
import { useSanctuary } from "@features/plants";
import { propagationMethodInfo } from "../../methods";
import { methodsForPlant } from "../../species-methods";
import { TimingCard } from "../../timing-card";
import type { GrowData } from "../grow-state";
import type { GrowEvent } from "../grow-transitions";
import { viabilityLine } from "../parent-lines";

interface MethodStepProps {
  data: GrowData;
  dispatch(event: GrowEvent): void;
}

export function MethodStep({ data, dispatch }: MethodStepProps) {
  const { t } = useTranslation("sanctuary");
  const parent = useSanctuary().data?.find((plant) => plant.id === data.parentId) ?? null;
  // Until the parent's record is read, every method is offered.
  const known = parent ? methodsForPlant(parent) : methodsForPlant(UNKNOWN_PARENT);

  return (
    <div className="grow-method">
      <section className="grow-parent-card" aria-label={t("grow.method.parent")}>
        <p className="grow-parent-card__label">{t("grow.method.parent")}</p>
        <p className="grow-parent-card__name">{data.parentName}</p>
        {data.species && <p className="grow-parent-card__species">{data.species}</p>}
        {parent && <p className="grow-parent-card__viability">{viabilityLine(parent, t)}</p>}
      </section>
      <TimingCard
        seasons={parent?.propagation_seasons ?? null}
        method={data.propagationMethod}
        plantName={data.parentName}
      />
      {known.source === "seed" ? (
        <div className="grow-seed-only">
          <p>{t("grow.method.seedOnly")}</p>
          <button
            type="button"
            className="button"
            onClick={() => dispatch({ type: "switch-to-seed" })}
          >
            {t("grow.method.switchToSeed")}
          </button>
        </div>
      ) : (
        <fieldset className="grow-options">
          <legend className="grow-legend">{t("grow.method.legend")}</legend>
          {known.methods.map((method) => {
            const info = propagationMethodInfo(method);
            return (
              <button
                key={method}
                type="button"
                className="grow-option"
                aria-pressed={data.propagationMethod === method}
                onClick={() => dispatch({ type: "pick-method", method })}
              >
                <span className="grow-option__title">{t(info.labelKey)}</span>
                <span className="grow-option__body">{t(info.detailKey)}</span>
              </button>
            );
          })}
        </fieldset>
      )}
    </div>
  );
}

const UNKNOWN_PARENT = { propagation_method: null, propagation_plan: null };
