import { Link, useNavigate, useSearchParams } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { LANDING_HREF } from "../post-auth-destination";
import { useSignOutReason } from "../sign-out-reason";
import { useProviderSignIn } from "../use-provider-sign-in";
import { useSignIn } from "../use-sign-in";
import { AuthFrame } from "./auth-frame";
import { FormField } from "./form-field";
import { ProviderButtons } from "./provider-buttons";

export function SignInScreen() {
  const { t } = useTranslation("auth");
  const navigate = useNavigate();
  const [query] = useSearchParams();
  const reason = useSignOutReason();
  const form = useSignIn(LANDING_HREF);
  const provider = useProviderSignIn();

  return (
    <AuthFrame>
      {query.get("link") === "failed" && <p className="auth-notice">{t("signIn.linkFailed")}</p>}
      {reason === "expired" && (
        <p className="auth-notice" role="status">
          {t("signIn.sessionExpired")}
        </p>
      )}
      <h1>{t("signIn.submit")}</h1>
      <form noValidate onSubmit={(event) => void form.submit(event)}>
        <FormField
          label={t("fields.email")}
          type="email"
          autoComplete="email"
          value={form.email}
          onValue={form.setEmail}
          error={form.fieldErrors.email && t(form.fieldErrors.email)}
        />
        <FormField
          label={t("fields.password")}
          type="password"
          autoComplete="current-password"
          value={form.password}
          onValue={form.setPassword}
          error={form.fieldErrors.password && t(form.fieldErrors.password)}
        />
        <label className="checkbox">
          <input
            type="checkbox"
            checked={form.remember}
            onChange={(event) => form.setRemember(event.target.checked)}
          />
          {t("signIn.remember")}
        </label>
        {form.failure && (
          <div className="form-error" role="alert">
            <p>{t(form.failure.messageKey)}</p>
            {form.failure.resendHref && (
              <Link to={form.failure.resendHref}>{t("signIn.resendConfirmation")}</Link>
            )}
          </div>
        )}
        <div className="auth-card__actions">
          <button type="submit" className="button button--primary" aria-busy={form.busy}>
            {form.busy ? t("signIn.submitting") : t("signIn.submit")}
          </button>
          <button
            type="button"
            className="button button--quiet"
            onClick={() => void navigate("/forgot-password")}
          >
            {t("signIn.forgot")}
          </button>
        </div>
      </form>
      <ProviderButtons onStart={(name) => void provider.start(name)} pending={provider.pending} />
      {provider.errorKey && (
        <p className="form-error" role="alert">
          {t(provider.errorKey)}
        </p>
      )}
      <p>
        {t("signIn.newHere")} <Link to="/signup">{t("signIn.createAccount")}</Link>
      </p>
    </AuthFrame>
  );
}
