import { useNavigate } from "react-router";
import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { useVerifyPanel } from "../use-verify-panel";
import { SignInLinkText } from "./sign-in-link-text";

/** Shown in place of the sign-up form once the confirmation e-mail is on its way. */
export function VerifyPanel({ email }: { email: string }) {
  const { t } = useTranslation("auth");
  const navigate = useNavigate();
  const panel = useVerifyPanel(email);
  const { outcome } = panel;
  return (
    <section aria-live="polite">
      <p className="auth-card__eyebrow">{t("verifyPanel.eyebrow")}</p>
      <h1>{t("verifyPanel.title")}</h1>
      <p>
        {outcome?.kind === "resent"
          ? fillTemplate(t("verifyPanel.newLinkSentTo"), { email })
          : fillTemplate(t("verifyPanel.linkSentTo"), { email })}{" "}
        {t("verifyPanel.inboxHint")}
      </p>
      <p>{t("verifyPanel.spamHint")}</p>
      {outcome?.kind === "unverified" && (
        <p role="status">
          <SignInLinkText text={t("verifyPanel.stillUnverified")} />
        </p>
      )}
      {outcome?.kind === "error" && (
        <p className="form-error" role="alert">
          {t(outcome.key)}
        </p>
      )}
      <div className="auth-card__actions">
        <button
          type="button"
          className="button button--primary"
          aria-busy={panel.checking}
          onClick={() => void panel.checkVerified()}
        >
          {panel.checking ? t("verifyPanel.checking") : t("verifyPanel.verified")}
        </button>
        <button
          type="button"
          className="button"
          aria-busy={panel.sending}
          onClick={() => void panel.resend()}
        >
          {panel.sending ? t("verifyPanel.sending") : t("verifyPanel.resend")}
        </button>
        {outcome?.kind === "error" && (
          <button
            type="button"
            className="button button--quiet"
            onClick={() => void navigate("/access", { replace: true })}
          >
            {t("verifyPanel.backToSignIn")}
          </button>
        )}
      </div>
    </section>
  );
}
