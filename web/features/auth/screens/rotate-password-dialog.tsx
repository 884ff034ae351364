import { useEffect, useId, useRef } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useTranslation } from "@core/i18n/use-translation";
import { useRotatePassword } from "../use-rotate-password";
import "./auth-screens.css";
import { FormField } from "./form-field";
import { PasswordStrength } from "./password-strength";

interface RotatePasswordDialogProps {
  open: boolean;
  onClose(): void;
}

/** Change of password while signed in; it cannot be dismissed while saving. */
export function RotatePasswordDialog({ open, onClose }: RotatePasswordDialogProps) {
  const { t } = useTranslation("auth");
  const toast = useOutcomeToast();
  const titleId = useId();
  const dialog = useRef<HTMLDialogElement>(null);
  const form = useRotatePassword(() => {
    toast.show({ tone: "success", title: t("rotatePassword.success") });
    onClose();
  });

  useEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (open && !element.open) element.showModal();
    if (!open && element.open) element.close();
  }, [open]);

  function dismiss() {
    if (form.saving) return;
    form.reset();
    onClose();
  }

  return (
    <dialog
      ref={dialog}
      className="auth-card"
      aria-labelledby={titleId}
      onCancel={(event) => {
        event.preventDefault();
        dismiss();
      }}
    >
      <form noValidate onSubmit={(event) => void form.submit(event)}>
        <h2 id={titleId}>{t("rotatePassword.submit")}</h2>
        <FormField
          label={t("rotatePassword.current")}
          type="password"
          autoComplete="current-password"
          value={form.fields.current}
          onValue={(value) => form.set("current", value)}
        />
        <FormField
          label={t("rotatePassword.next")}
          type="password"
          autoComplete="new-password"
          value={form.fields.next}
          onValue={(value) => form.set("next", value)}
        >
          <PasswordStrength password={form.fields.next} />
        </FormField>
        <FormField
          label={t("rotatePassword.confirm")}
          type="password"
          autoComplete="new-password"
          value={form.fields.confirm}
          onValue={(value) => form.set("confirm", value)}
        />
        {form.errorKey && (
          <p className="form-error" role="alert">
            {t(form.errorKey)}
          </p>
        )}
        <div className="auth-card__actions">
          <button type="button" className="button" disabled={form.saving} onClick={dismiss}>
            {t("rotatePassword.cancel")}
          </button>
          <button type="submit" className="button button--primary" aria-busy={form.saving}>
            {form.saving ? t("rotatePassword.submitting") : t("rotatePassword.submit")}
          </button>
        </div>
      </form>
    </dialog>
  );
}
