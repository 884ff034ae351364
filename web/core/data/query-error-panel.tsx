import type { UseQueryResult } from "@tanstack/react-query";
import { useTranslation } from "@core/i18n/use-translation";

interface QueryErrorPanelProps {
  /** The screen's main query, which failed with nothing cached. */
  query: Pick<UseQueryResult<unknown, unknown>, "refetch" | "isFetching">;
  /** What the screen can still offer; a general hint when not given. */
  hint?: string;
}

export function QueryErrorPanel({ query, hint }: QueryErrorPanelProps) {
  const { t } = useTranslation("sanctuary");
  const retrying = query.isFetching;
  return (
    <section className="query-error" role="alert">
      <p className="query-error__eyebrow">{t("dataError.eyebrow")}</p>
      <p className="query-error__hint">{hint ?? t("dataError.hint")}</p>
      <button
        type="button"
        className="query-error__retry"
        disabled={retrying}
        onClick={() => void query.refetch()}
      >
        {retrying ? t("dataError.retrying") : t("dataError.retry")}
      </button>
    </section>
  );
}
