import { Link } from "react-router";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import "./propagation.css";
import { ReadyCard } from "./ready-card";
import { useReadyPlants } from "./use-ready-plants";

const PREFERENCES_HREF = "/guardian?section=preferences";

function Loading({ text }: { text: string }) {
  return (
    <div className="loading-state" role="status">
      <span className="spinner" aria-hidden="true" />
      <p>{text}</p>
    </div>
  );
}

/** The plants in their propagation season now, each with its plan and a way to start. */
export function PropagationScreen() {
  const { t } = useTranslation("sanctuary");
  const { profile, sanctuary, ready } = useReadyPlants();

  let body;
  if (!profile.data && profile.isError)
    body = <QueryErrorPanel query={profile} hint={t("propagation.loadFailed")} />;
  else if (!profile.data) body = <Loading text={t("propagation.loading")} />;
  else if (!profile.data.propagationEnabled)
    body = (
      <div className="propagation-message">
        <h2>{t("propagation.off.title")}</h2>
        <p>{t("propagation.off.body")}</p>
        <Link className="button button--primary" to={PREFERENCES_HREF}>
          {t("propagation.off.action")}
        </Link>
      </div>
    );
  else if (!ready && sanctuary.isError)
    body = <QueryErrorPanel query={sanctuary} hint={t("propagation.loadFailed")} />;
  else if (!ready) body = <Loading text={t("propagation.loading")} />;
  else if (ready.length === 0)
    body = (
      <div className="propagation-message">
        <h2>{t("propagation.none.title")}</h2>
        <p>{t("propagation.none.body")}</p>
      </div>
    );
  else
    body = (
      <>
        <p className="propagation-screen__count">
          {fillTemplate(t("propagation.readyCount"), { count: ready.length })}
        </p>
        <ul className="propagation-screen__list" aria-label={t("propagation.list")}>
          {ready.map((plant) => (
            <ReadyCard key={plant.specimen.id} plant={plant} t={t} />
          ))}
        </ul>
      </>
    );

  return (
    <section className="propagation-screen" aria-labelledby="propagation-title">
      <h1 id="propagation-title">{t("propagation.title")}</h1>
      {body}
    </section>
  );
}
