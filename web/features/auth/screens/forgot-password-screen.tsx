import { useTranslation } from "@core/i18n/use-translation";
import { LANDING_HREF } from "../post-auth-destination";
import { useForgotPassword } from "../use-forgot-password";
import { AuthFrame } from "./auth-frame";
import { FormField } from "./form-field";

export function ForgotPasswordScreen() {
  const { t } = useTranslation("auth");
  const form = useForgotPassword(LANDING_HREF);

  if (form.phase === "sent") {
    return (
      <AuthFrame>
        <p className="auth-card__eyebrow">{t("forgotPassword.sentEyebrow")}</p>
        <h1>{t("forgotPassword.title")}</h1>
        <p role="status">{form.resent ? t("forgotPassword.resent") : t("forgotPassword.sent")}</p>
        <p>{t("forgotPassword.help")}</p>
        <div className="auth-card__actions">
          <button
            type="button"
            className="button"
            aria-busy={form.busy}
            onClick={() => void form.resend()}
          >
            {form.busy ? t("forgotPassword.sending") : t("forgotPassword.resend")}
          </button>
        </div>
      </AuthFrame>
    );
  }

  return (
    <AuthFrame>
      <p className="auth-card__eyebrow">{t("forgotPassword.eyebrow")}</p>
      <h1>{t("forgotPassword.title")}</h1>
      <p>{t("forgotPassword.text")}</p>
      <form noValidate onSubmit={(event) => void form.submit(event)}>
        <FormField
          label={t("fields.email")}
          type="email"
          autoComplete="email"
          value={form.email}
          onValue={form.setEmail}
          error={form.errorKey && t(form.errorKey)}
        />
        <div className="auth-card__actions">
          <button type="submit" className="button button--primary" aria-busy={form.busy}>
            {form.busy ? t("forgotPassword.sending") : t("forgotPassword.submit")}
          </button>
        </div>
      </form>
      <p>{t("forgotPassword.help")}</p>
    </AuthFrame>
  );
}
