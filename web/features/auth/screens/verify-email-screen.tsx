import { useRef, useState } from "react";
import { Link, useSearchParams } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { resendSignUpConfirmation } from "../auth-operations";
import { isValidEmail } from "../email";
import { signUpEmailRedirect } from "../email-redirect";
import { LANDING_HREF } from "../post-auth-destination";
import { useRedirectIfAuthenticated } from "../use-redirect-if-authenticated";
import { AuthFrame } from "./auth-frame";

type Resend = "idle" | "sending" | "sent" | "failed";

export function VerifyEmailScreen() {
  const { t } = useTranslation("marketing");
  useRedirectIfAuthenticated(LANDING_HREF);
  const [query] = useSearchParams();
  const email = query.get("email")?.trim() ?? "";
  const [resend, setResend] = useState<Resend>("idle");
  const inFlight = useRef(false);

  async function resendLink() {
    if (inFlight.current) return;
    inFlight.current = true;
    setResend("sending");
    try {
      await resendSignUpConfirmation(email, { emailRedirectTo: signUpEmailRedirect() });
      setResend("sent");
    } catch {
      setResend("failed");
    } finally {
      inFlight.current = false;
    }
  }

  return (
    <AuthFrame>
      <h1>{t("verifyEmail.title")}</h1>
      <p>{t("verifyEmail.body")}</p>
      <p>{t("verifyEmail.hint")}</p>
      {resend === "sent" && <p role="status">{t("verifyEmail.sent")}</p>}
      {resend === "failed" && (
        <p className="form-error" role="alert">
          {t("verifyEmail.resendFailed")}
        </p>
      )}
      <div className="auth-card__actions">
        <Link to="/access" className="button button--primary">
          {t("verifyEmail.continue")}
        </Link>
        {isValidEmail(email) ? (
          <button
            type="button"
            className="button"
            aria-busy={resend === "sending"}
            onClick={() => void resendLink()}
          >
            {resend === "sending" ? t("verifyEmail.sending") : t("verifyEmail.resend")}
          </button>
        ) : (
          <Link to="/access">{t("verifyEmail.reenter")}</Link>
        )}
        <Link to="/access" className="button button--quiet">
          {t("verifyEmail.backToSignIn")}
        </Link>
      </div>
    </AuthFrame>
  );
}
