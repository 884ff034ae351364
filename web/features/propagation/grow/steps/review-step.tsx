import { useId } from "react";
import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { useSanctuary } from "@features/plants";
import { TimingCard } from "../../timing-card";
import { buildCreateInput } from "../create-input";
import { describeSummary } from "../grow-copy";
import { defaultOffspringName, type GrowState } from "../grow-state";
import type { GrowEvent } from "../grow-transitions";

interface ReviewStepProps {
  state: GrowState;
  dispatch(event: GrowEvent): void;
  onCommit(): void;
  committing: boolean;
  failed: boolean;
}

export function ReviewStep({ state, dispatch, onCommit, committing, failed }: ReviewStepProps) {
  const { t } = useTranslation("sanctuary");
  const headingId = useId();
  const nameId = useId();
  const hintId = useId();
  const { data } = state;
  const propagation = data.type === "propagation";
  const parent = useSanctuary().data?.find((plant) => plant.id === data.parentId) ?? null;
  const ready = buildCreateInput(data) !== null;

  return (
    <section className="grow-review" aria-labelledby={headingId}>
      <h2 id={headingId}>{t("grow.review.heading")}</h2>
      <dl className="grow-summary">
        {describeSummary(state, t).map((row) => (
          <div key={row.key} className="grow-summary__row">
            <dt>{row.label}</dt>
            <dd>{row.value}</dd>
            <dd>
              <button
                type="button"
                className="button button--quiet"
                aria-label={fillTemplate(t("grow.review.editRow"), { row: row.label })}
                disabled={committing}
                onClick={() => dispatch({ type: "edit-from-review", step: row.step })}
              >
                {t("grow.review.edit")}
              </button>
            </dd>
          </div>
        ))}
      </dl>
      {propagation && (
        <>
          <div className="grow-field">
            <label htmlFor={nameId}>{t("grow.review.displayName")}</label>
            <input
              id={nameId}
              value={data.name}
              placeholder={defaultOffspringName(data)}
              autoComplete="off"
              aria-describedby={hintId}
              disabled={committing}
              onChange={(event) =>
                dispatch({ type: "draft", fields: { name: event.target.value } })
              }
            />
            <p id={hintId} className="grow-hint">
              {fillTemplate(t("grow.review.displayNameHint"), { name: defaultOffspringName(data) })}
            </p>
          </div>
          <TimingCard
            seasons={parent?.propagation_seasons ?? null}
            method={data.propagationMethod}
            plantName={data.parentName}
          />
        </>
      )}
      {failed && !committing && (
        <p className="form-error" role="alert">
          {t("grow.review.failed")}
        </p>
      )}
      <div className="grow-form__submit">
        <button
          type="button"
          className="button button--primary"
          disabled={!ready || committing}
          aria-busy={committing}
          onClick={onCommit}
        >
          {committing ? t("grow.review.committing") : t("grow.review.commit")}
        </button>
      </div>
    </section>
  );
}
