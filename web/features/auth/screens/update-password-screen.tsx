import { Link, useNavigate } from "react-router";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useTranslation } from "@core/i18n/use-translation";
import { useUpdatePassword } from "../use-update-password";
import { AuthFrame } from "./auth-frame";
import { FormField } from "./form-field";
import { PasswordStrength } from "./password-strength";

export function UpdatePasswordScreen() {
  const { t } = useTranslation("auth");
  const navigate = useNavigate();
  const toast = useOutcomeToast();
  const form = useUpdatePassword(() => {
    toast.show({ tone: "success", title: t("updatePassword.success") });
    void navigate("/sanctuary", { replace: true });
  });

  if (form.phase === "checking") {
    return (
      <AuthFrame>
        <span className="spinner" aria-hidden="true" />
      </AuthFrame>
    );
  }

  if (form.phase === "unreachable") {
    return (
      <AuthFrame>
        <h1>{t("updatePassword.unreachableTitle")}</h1>
        <p role="alert">{t("errors.error_network")}</p>
        <div className="auth-card__actions">
          <button
            type="button"
            className="button button--primary"
            onClick={() => void form.retry()}
          >
            {t("updatePassword.retry")}
          </button>
        </div>
      </AuthFrame>
    );
  }

  if (form.phase === "expired") {
    return (
      <AuthFrame>
        <h1>{t("updatePassword.expiredTitle")}</h1>
        <p>{t("updatePassword.expiredBody")}</p>
        <div className="auth-card__actions">
          <Link to="/forgot-password" className="button button--primary">
            {t("updatePassword.requestNew")}
          </Link>
          <Link to="/access">{t("updatePassword.backToSignIn")}</Link>
        </div>
      </AuthFrame>
    );
  }

  const mismatch = form.confirm !== "" && form.confirm !== form.password;
  return (
    <AuthFrame>
      <h1>{t("updatePassword.title")}</h1>
      <p>{t("updatePassword.body")}</p>
      <form noValidate onSubmit={(event) => void form.submit(event)}>
        <FormField
          label={t("updatePassword.newPassword")}
          type="password"
          autoComplete="new-password"
          value={form.password}
          onValue={form.setPassword}
          error={form.errors.password && t(form.errors.password)}
        >
          <PasswordStrength password={form.password} />
        </FormField>
        <FormField
          label={t("updatePassword.confirmPassword")}
          type="password"
          autoComplete="new-password"
          placeholder={t("updatePassword.confirmPlaceholder")}
          value={form.confirm}
          onValue={form.setConfirm}
          aria-invalid={mismatch || undefined}
          error={form.errors.confirm && t(form.errors.confirm)}
        />
        {form.errors.form && (
          <p className="form-error" role="alert">
            {t(form.errors.form)}
          </p>
        )}
        <div className="auth-card__actions">
          <button type="submit" className="button button--primary" aria-busy={form.busy}>
            {form.busy && <span className="spinner" aria-hidden="true" />}
            {form.busy ? t("updatePassword.submitting") : t("updatePassword.submit")}
          </button>
        </div>
      </form>
    </AuthFrame>
  );
}
