import { useTranslation } from "@core/i18n/use-translation";
import { BrandMark } from "./brand-mark";

/** The brand mark while the page finds out who is here; the spinner fades in after 400 ms (CSS). */
export function BrandLoader() {
  const { t } = useTranslation("sanctuary");
  return (
    <div className="brand-loader" role="status" aria-label={t("frame.spinner")}>
      <BrandMark />
      <span className="spinner brand-loader__spinner" aria-hidden="true" />
    </div>
  );
}
