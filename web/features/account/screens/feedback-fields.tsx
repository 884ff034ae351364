import { useId } from "react";
import { TextArea, TextInput } from "@core/controls";
import { useAccountText } from "./use-account-text";

export function CountedField({
  label,
  hint,
  placeholder,
  value,
  max,
  multiline,
  error,
  onValue,
}: {
  label: string;
  hint?: string;
  placeholder?: string;
  value: string;
  max: number;
  multiline?: boolean;
  error?: string;
  onValue(value: string): void;
}) {
  const text = useAccountText();
  const id = useId();
  const described = [hint && `${id}-hint`, `${id}-count`, error && `${id}-error`]
    .filter(Boolean)
    .join(" ");
  const common = {
    id,
    value,
    placeholder,
    maxLength: max,
    "aria-invalid": error ? true : undefined,
    "aria-describedby": described,
  };
  return (
    <div className="feedback-field">
      <label htmlFor={id}>{label}</label>
      {hint && (
        <p id={`${id}-hint`} className="settings-hint">
          {hint}
        </p>
      )}
      {multiline ? (
        <TextArea {...common} rows={6} onChange={(event) => onValue(event.target.value)} />
      ) : (
        <TextInput {...common} onChange={(event) => onValue(event.target.value)} />
      )}
      <span id={`${id}-count`} className="settings-hint feedback-count">
        {text("feedback.counter", { n: value.trim().length, max })}
      </span>
      {error && (
        <p id={`${id}-error`} className="form-error" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
