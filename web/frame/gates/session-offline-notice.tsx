import { useTranslation } from "@core/i18n/use-translation";

export function SessionOfflineNotice({ onRetry }: { onRetry(): void }) {
  const { t } = useTranslation("sanctuary");
  return (
    <section className="notice-card" role="alert">
      <p className="notice-card__kicker">{t("gate.offline.kicker")}</p>
      <p className="notice-card__body">{t("gate.offline.body")}</p>
      <button type="button" className="button button--primary" onClick={onRetry}>
        {t("gate.offline.retry")}
      </button>
    </section>
  );
}
