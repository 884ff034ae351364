import { Link } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { EdgePage } from "./edge-page";
import { SupportLink } from "./support-link";

export function LockedOutPage() {
  const { t } = useTranslation("marketing");
  return (
    <EdgePage
      badge={t("edge.lockedOut.badge")}
      kicker={t("edge.lockedOut.kicker")}
      title={t("edge.lockedOut.title")}
      body={t("edge.lockedOut.body")}
      actions={
        <>
          <SupportLink label={t("edge.lockedOut.primary")} primary />
          <Link className="button button--quiet" to="/access">
            {t("edge.lockedOut.secondary")}
          </Link>
        </>
      }
    />
  );
}
