import { useId, type InputHTMLAttributes, type ReactNode, type Ref } from "react";
import { TextInput } from "@core/controls";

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
  const id = useId();
  const errorId = `${id}-error`;
  return (
    <div className="auth-field">
      <label htmlFor={id}>{label}</label>
      <TextInput
        {...input}
        ref={ref}
        id={id}
        value={value}
        aria-invalid={error ? true : input["aria-invalid"]}
        aria-describedby={error ? errorId : undefined}
        onChange={(event) => onValue(event.target.value)}
      />
      {error && (
        <p id={errorId} className="form-error" role="alert">
          {error}
        </p>
      )}
      {children}
    </div>
  );
}
