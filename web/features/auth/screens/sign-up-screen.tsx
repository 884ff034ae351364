import { useEffect, useRef, useState } from "react";
import { Link } from "react-router";
import { takeSignupShellDraft } from "../signup-shell-draft";
import { useTranslation } from "@core/i18n/use-translation";
import { LANDING_HREF } from "../post-auth-destination";
import { useProviderSignIn } from "../use-provider-sign-in";
import { useSignUp, type SignUpField } from "../use-sign-up";
import { AuthFrame } from "./auth-frame";
import { FormField } from "./form-field";
import { PasswordStrength } from "./password-strength";
import { ProviderButtons } from "./provider-buttons";
import { VerifyPanel } from "./verify-panel";

export function SignUpScreen() {
  const { t } = useTranslation("auth");
  // What a visitor typed into the prerendered form before the page took over, taken once.
  const [draft] = useState(takeSignupShellDraft);
  const form = useSignUp(LANDING_HREF, draft?.values);
  const provider = useProviderSignIn(form.values.marketingEmail);
  const fields = useRef<Partial<Record<SignUpField, HTMLInputElement | null>>>({});
  const error = (field: SignUpField) => form.errors[field] && t(form.errors[field]);

  useEffect(() => {
    if (draft?.focused) fields.current[draft.focused]?.focus();
  }, [draft]);

  if (form.sentTo !== null) {
    return (
      <AuthFrame>
        <VerifyPanel email={form.sentTo} />
      </AuthFrame>
    );
  }

  return (
    <AuthFrame>
      <h1>{t("signUp.submit")}</h1>
      <form noValidate onSubmit={(event) => void form.submit(event)}>
        <FormField
          ref={(input) => void (fields.current.name = input)}
          label={t("fields.name")}
          name="name"
          autoComplete="name"
          placeholder={t("fields.namePlaceholder")}
          value={form.values.name}
          onValue={(value) => form.set("name", value)}
          error={error("name")}
        />
        <FormField
          ref={(input) => void (fields.current.email = input)}
          label={t("fields.email")}
          name="email"
          type="email"
          autoComplete="email"
          value={form.values.email}
          onValue={(value) => form.set("email", value)}
          error={error("email")}
        />
        <FormField
          ref={(input) => void (fields.current.password = input)}
          label={t("fields.password")}
          name="password"
          type="password"
          autoComplete="new-password"
          placeholder={t("fields.newPasswordPlaceholder")}
          value={form.values.password}
          onValue={(value) => form.set("password", value)}
          error={error("password")}
        >
          <PasswordStrength password={form.values.password} />
        </FormField>
        <label className="checkbox">
          <input
            type="checkbox"
            checked={form.values.termsAccepted}
            aria-invalid={form.errors.terms ? true : undefined}
            onChange={(event) => form.set("termsAccepted", event.target.checked)}
          />
          <span>
            {t("signUp.termsPrefix")} <Link to="/legal/terms">{t("signUp.terms")}</Link>{" "}
            {t("signUp.termsJoin")} <Link to="/legal/privacy">{t("signUp.privacy")}</Link>
          </span>
        </label>
        {form.errors.terms && (
          <p className="form-error" role="alert">
            {error("terms")}
          </p>
        )}
        <label className="checkbox">
          <input
            type="checkbox"
            checked={form.values.ageAttested}
            aria-invalid={form.errors.age ? true : undefined}
            onChange={(event) => form.set("ageAttested", event.target.checked)}
          />
          {t("signUp.age")}
        </label>
        {form.errors.age && (
          <p className="form-error" role="alert">
            {error("age")}
          </p>
        )}
        <label className="checkbox">
          <input
            type="checkbox"
            checked={form.values.marketingEmail}
            onChange={(event) => form.set("marketingEmail", event.target.checked)}
          />
          {t("signUp.marketing")}
        </label>
        {form.errors.form && (
          <p className="form-error" role="alert">
            {error("form")}
          </p>
        )}
        <div className="auth-card__actions">
          <button type="submit" className="button button--primary" aria-busy={form.busy}>
            {form.busy ? t("signUp.submitting") : t("signUp.submit")}
          </button>
        </div>
      </form>
      <p className="auth-divider">{t("signUp.orContinueWith")}</p>
      <ProviderButtons onStart={(name) => void provider.start(name)} pending={provider.pending} />
      {provider.errorKey && (
        <p className="form-error" role="alert">
          {t(provider.errorKey)}
        </p>
      )}
      <p>
        {t("signUp.haveAccount")} <Link to="/access">{t("signUp.signIn")}</Link>
      </p>
    </AuthFrame>
  );
}
