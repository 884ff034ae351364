import { APP_VERSION } from "@core/config/settings";
import { fillPlaceholder } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { EdgePage } from "./edge-page";
import { useTryAgain } from "./go-back-or";
import { SupportLink } from "./support-link";

export function EngineDownPage() {
  const { t } = useTranslation("marketing");
  const tryAgain = useTryAgain();
  return (
    <EdgePage
      badge={t("edge.engineDown.badge")}
      kicker={fillPlaceholder(t("edge.engineDown.kicker"), "version", APP_VERSION)}
      title={t("edge.engineDown.title")}
      body={t("edge.engineDown.body")}
      actions={
        <>
          <button type="button" className="button button--primary" onClick={tryAgain}>
            {t("edge.engineDown.primary")}
          </button>
          <SupportLink label={t("edge.engineDown.secondary")} />
        </>
      }
    />
  );
}
