import { useId, useState, type InputHTMLAttributes, type ReactNode, type Ref } from "react";
import { Eye, EyeOff } from "lucide-react";
import { TextInput } from "@core/controls";
import { useTranslation } from "@core/i18n/use-translation";
import { SignInLinkText } from "./sign-in-link-text";

interface FormFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "onChange"> {
  ref?: Ref<HTMLInputElement>;
  label: string;
  value: string;
  onValue(value: string): void;
  error?: string | null;
  /** Shown under the input: a strength meter, a checklist. */
  children?: ReactNode;
}

export function FormField({
  ref,
  label,
  value,
  onValue,
  error,
  children,
  ...input
}: FormFieldProps) {
  const { t } = useTranslation("auth");
  const id = useId();
  const errorId = `${id}-error`;
  const [shown, setShown] = useState(false);
  const secret = input.type === "password";
  return (
    <div className="auth-field">
      <label htmlFor={id}>{label}</label>
      <div className="auth-field__input">
        <TextInput
          {...input}
          type={secret && shown ? "text" : input.type}
          ref={ref}
          id={id}
          value={value}
          aria-invalid={error ? true : input["aria-invalid"]}
          aria-describedby={error ? errorId : undefined}
          onChange={(event) => onValue(event.target.value)}
        />
        {secret && (
          <button
            type="button"
            className="icon-button"
            aria-label={t("fields.showPassword")}
            aria-pressed={shown}
            aria-controls={id}
            onClick={() => setShown((now) => !now)}
          >
            {shown ? <EyeOff size={18} aria-hidden="true" /> : <Eye size={18} aria-hidden="true" />}
          </button>
        )}
      </div>
      {error && (
        <p id={errorId} className="form-error" role="alert">
          <SignInLinkText text={error} />
        </p>
      )}
      {children}
    </div>
  );
}
