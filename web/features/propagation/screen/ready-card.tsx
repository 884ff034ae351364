import { useId } from "react";
import { Link, useNavigate } from "react-router";
import { fillTemplate } from "@core/i18n/fill-template";
import type { Translate } from "@core/i18n/use-translation";
import { growHref } from "../grow/grow-entry";
import { propagationMethodInfo } from "../methods";
import type { ReadyPlant } from "../ready-plants";
import { joinSeasons } from "../seasons";
import { matchMethod } from "../species-methods";

const MISSING = "—";

function PlanRows({ plant, t }: { plant: ReadyPlant; t: Translate }) {
  const plan = plant.plan;
  if (!plan) return null;
  const planned = matchMethod(plan.method);
  const rounded = (value: number | null, key: string, name: string) =>
    value === null ? MISSING : fillTemplate(t(key), { [name]: Math.round(value) });
  const rows: [string, string][] = [
    [
      t("propagation.plan.method"),
      planned ? t(propagationMethodInfo(planned).labelKey) : (plan.method ?? MISSING),
    ],
    [t("propagation.plan.substrate"), plan.substrate ?? MISSING],
    [t("propagation.plan.environment"), plan.environment ?? MISSING],
    [
      t("propagation.plan.temperature"),
      rounded(plan.temperature, "propagation.plan.temperatureValue", "value"),
    ],
    [
      t("propagation.plan.days"),
      rounded(plan.estimated_days, "propagation.plan.daysValue", "days"),
    ],
    [t("propagation.plan.score"), rounded(plan.score, "propagation.plan.scoreValue", "value")],
  ];
  return (
    <section className="ready-card__plan">
      <h3>{t("propagation.plan.title")}</h3>
      <dl>
        {rows.map(([term, value]) => (
          <div key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}

/** A plant in its propagation window, with its plan or the way to get one, and the way to start. */
export function ReadyCard({ plant, t }: { plant: ReadyPlant; t: Translate }) {
  const titleId = useId();
  const navigate = useNavigate();
  const { specimen, method, plan, timing } = plant;
  const name = specimen.name ?? specimen.species ?? t("specimens.page.fallbackName");
  const seasons = joinSeasons(
    timing.window.map((season) => t(`grow.seasons.${season}`)),
    t("grow.timing.and"),
  );
  const start = growHref({
    type: "propagation",
    parentId: specimen.id,
    parentName: name,
    parentSpecies: specimen.species,
    method,
  });
  const startLabel =
    plan && method
      ? fillTemplate(t("propagation.propagateBy"), {
          method: t(propagationMethodInfo(method).labelKey).toLowerCase(),
        })
      : t("propagation.start");
  return (
    <li className="ready-card">
      <article aria-labelledby={titleId}>
        <p className="ready-card__badge">{t("propagation.readyNow")}</p>
        <h2 id={titleId}>{name}</h2>
        {specimen.species && <p className="ready-card__species">{specimen.species}</p>}
        <p className="ready-card__seasons">
          {fillTemplate(t("propagation.bestSeasons"), { seasons })}
        </p>
        {plan ? (
          <PlanRows plant={plant} t={t} />
        ) : (
          <section className="ready-card__plan">
            <h3>{t("propagation.pending.title")}</h3>
            <p>{t("propagation.pending.body")}</p>
          </section>
        )}
        <div className="ready-card__actions">
          {!plan && (
            <button
              type="button"
              className="button"
              onClick={() =>
                void navigate(`/specimen/${encodeURIComponent(specimen.id)}`, {
                  state: { openCapture: true },
                })
              }
            >
              {t("propagation.pending.photo")}
            </button>
          )}
          <Link className="button button--primary" to={start}>
            {startLabel}
          </Link>
        </div>
      </article>
    </li>
  );
}
