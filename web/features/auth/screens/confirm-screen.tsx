import { useMemo } from "react";
import { Link, useSearchParams } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { parseConfirmParams } from "../confirm-params";
import { useConfirmLink } from "../use-confirm-link";
import { AuthFrame } from "./auth-frame";

export function ConfirmScreen() {
  const { t } = useTranslation("auth");
  const [query] = useSearchParams();
  const params = useMemo(() => parseConfirmParams(query), [query]);
  const { phase, confirm } = useConfirmLink(params);
  const recovery = params.valid && params.type === "recovery";
  const texts = recovery ? "confirm.recovery" : "confirm.email";

  if (phase === "failed") {
    const body = !params.valid
      ? "confirm.failed.invalidBody"
      : recovery
        ? "confirm.failed.recoveryBody"
        : "confirm.failed.body";
    return (
      <AuthFrame>
        <h1>{t("confirm.failed.title")}</h1>
        <p>{t(body)}</p>
        <div className="auth-card__actions">
          {recovery ? (
            <>
              <Link to="/forgot-password" className="button button--primary">
                {t("confirm.failed.newResetLink")}
              </Link>
              <Link to="/access" className="button">
                {t("confirm.failed.signIn")}
              </Link>
            </>
          ) : (
            <>
              <Link to="/access" className="button button--primary">
                {t("confirm.failed.signIn")}
              </Link>
              <Link to="/signup" className="button">
                {t("confirm.failed.createAccount")}
              </Link>
            </>
          )}
        </div>
      </AuthFrame>
    );
  }

  if (phase === "network") {
    return (
      <AuthFrame>
        <h1>{t("confirm.network.title")}</h1>
        <p>{t("confirm.network.body")}</p>
        <div className="auth-card__actions">
          <button type="button" className="button button--primary" onClick={() => void confirm()}>
            {t("confirm.network.button")}
          </button>
        </div>
      </AuthFrame>
    );
  }

  return (
    <AuthFrame>
      <p className="auth-card__eyebrow">{t(`${texts}.eyebrow`)}</p>
      <h1>{t(`${texts}.title`)}</h1>
      <p>{t(`${texts}.body`)}</p>
      <div className="auth-card__actions">
        <button
          type="button"
          className="button button--primary"
          aria-busy={phase === "busy"}
          onClick={() => void confirm()}
        >
          {phase === "busy" ? t(`${texts}.busy`) : t(`${texts}.button`)}
        </button>
      </div>
    </AuthFrame>
  );
}
