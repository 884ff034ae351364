import { Navigate, useParams } from "react-router";
import { useWaterShortcut } from "@features/care";
import { useTranslation } from "@core/i18n/use-translation";
import { useGoBackOr } from "@frame/edge/go-back-or";
import { RequireSession } from "@frame/gates/require-session";

function WaterShortcut({ id }: { id: string | undefined }) {
  const { t } = useTranslation("sanctuary");
  const outcome = useWaterShortcut(id);
  const close = useGoBackOr("/sanctuary");

  if (outcome.kind === "redirect") return <Navigate to={outcome.to} replace />;
  if (outcome.kind === "loading") {
    return (
      <div className="loading-state" role="status" aria-label={t("frame.spinner")}>
        <span className="spinner" aria-hidden="true" />
      </div>
    );
  }
  return (
    <main className="gate-card">
      <h1 className="gate-card__title">{t("careScreen.water.missingTitle")}</h1>
      <p>{t("careScreen.water.missingBody")}</p>
      <button type="button" className="button button--primary" onClick={close}>
        {t("careScreen.water.close")}
      </button>
    </main>
  );
}

/** An anonymous visitor signs in first and comes back to the same address. */
export function WaterShortcutScreen() {
  const { id } = useParams();
  return (
    <RequireSession>
      <WaterShortcut id={id} />
    </RequireSession>
  );
}
