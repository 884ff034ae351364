import { useId } from "react";

interface TextFieldProps {
  label: string;
  value: string;
  onValue(value: string): void;
  hint?: string;
  /** Shown under the field, and the field marked invalid, while set. */
  error?: string | null;
  /** A datalist of suggestions. */
  list?: string;
}

export function TextField({ label, value, onValue, hint, error, list }: TextFieldProps) {
  const id = useId();
  const hintId = `${id}-hint`;
  const errorId = `${id}-error`;
  const describedBy = [hint && hintId, error && errorId].filter(Boolean).join(" ") || undefined;
  return (
    <div className="text-field">
      <label htmlFor={id}>{label}</label>
      <input
        id={id}
        type="text"
        value={value}
        list={list}
        aria-invalid={error ? true : undefined}
        aria-describedby={describedBy}
        onChange={(event) => onValue(event.target.value)}
      />
      {hint && (
        <p id={hintId} className="text-field__hint">
          {hint}
        </p>
      )}
      {error && (
        <p id={errorId} className="form-error">
          {error}
        </p>
      )}
    </div>
  );
}
