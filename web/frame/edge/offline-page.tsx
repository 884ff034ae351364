import { Link } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { EdgePage } from "./edge-page";
import { useTryAgain } from "./go-back-or";

export function OfflinePage() {
  const { t } = useTranslation("marketing");
  const tryAgain = useTryAgain();
  return (
    <EdgePage
      badge={t("edge.offline.badge")}
      kicker={t("edge.offline.kicker")}
      title={t("edge.offline.title")}
      body={t("edge.offline.body")}
      actions={
        <>
          <Link className="button button--primary" to="/sanctuary">
            {t("edge.offline.primary")}
          </Link>
          <button type="button" className="button button--quiet" onClick={tryAgain}>
            {t("edge.offline.secondary")}
          </button>
        </>
      }
    />
  );
}
