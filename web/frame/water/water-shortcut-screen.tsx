import { Navigate, useParams } from "react-router";
import { useAuth } from "@features/auth/use-auth";
import { useTranslation } from "@core/i18n/use-translation";
import { useGoBackOr } from "@frame/edge/go-back-or";
import { usePlantLookup } from "./plant-lookup";
import { waterShortcutOutcome } from "./water-shortcut";

export function WaterShortcutScreen() {
  const { t } = useTranslation("sanctuary");
  const { id } = useParams();
  const { status } = useAuth();
  const plant = usePlantLookup(id, status === "authenticated");
  const close = useGoBackOr("/sanctuary");
  const outcome = waterShortcutOutcome(id, status, plant);

  if (outcome.kind === "redirect") return <Navigate to={outcome.to} replace />;
  if (outcome.kind === "loading") {
    return (
      <div className="loading-state" role="status" aria-label={t("frame.spinner")}>
        <span className="spinner" aria-hidden="true" />
      </div>
    );
  }
  return (
    <section className="gate-card">
      <h1 className="gate-card__title">{t("water.missingTitle")}</h1>
      <p>{t("water.missingBody")}</p>
      <button type="button" className="button button--primary" onClick={close}>
        {t("water.close")}
      </button>
    </section>
  );
}
