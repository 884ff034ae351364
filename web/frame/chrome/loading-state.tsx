import { useTranslation } from "@core/i18n/use-translation";

export function LoadingState() {
  const { t } = useTranslation("sanctuary");
  return (
    <div className="loading-state" role="status">
      <span className="spinner" aria-hidden="true" />
      <p>{t("frame.loading")}</p>
    </div>
  );
}
