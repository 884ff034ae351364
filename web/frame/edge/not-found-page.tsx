import { Link } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { EdgePage } from "./edge-page";

export function NotFoundPage() {
  const { t } = useTranslation("marketing");
  return (
    <EdgePage
      badge={t("edge.notFound.badge")}
      kicker={t("edge.notFound.kicker")}
      title={t("edge.notFound.title")}
      body={t("edge.notFound.body")}
      actions={
        <>
          <Link className="button button--primary" to="/">
            {t("edge.notFound.primary")}
          </Link>
          <Link className="button button--quiet" to="/blog">
            {t("edge.notFound.secondary")}
          </Link>
        </>
      }
      aside={
        <aside className="edge-page__plate" aria-label={t("edge.notFound.plate")}>
          <p>{t("edge.notFound.plate")}</p>
          <p className="edge-page__plate-status">{t("edge.notFound.plateStatus")}</p>
          <p>{t("edge.notFound.plateCaption")}</p>
        </aside>
      }
    >
      <section className="edge-page__more">
        <h2>{t("edge.notFound.whileHere")}</h2>
        <ul>
          <li>
            <Link to="/blog">{t("edge.notFound.blogLink")}</Link>{" "}
            <span>{t("edge.notFound.blogDetail")}</span>
          </li>
          <li>
            <Link to="/about">{t("edge.notFound.aboutLink")}</Link>
          </li>
        </ul>
      </section>
    </EdgePage>
  );
}
