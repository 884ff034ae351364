import type { ComponentPropsWithRef } from "react";
import "./controls.css";

/** A single-line text field; `aria-invalid` marks it in the error colour. */
export function TextInput({ className, ...props }: ComponentPropsWithRef<"input">) {
  return <input {...props} className={className ? `fh-input ${className}` : "fh-input"} />;
}

/** A multi-line text field, styled as the single-line one. */
export function TextArea({ className, ...props }: ComponentPropsWithRef<"textarea">) {
  return (
    <textarea
      {...props}
      className={className ? `fh-input fh-input--area ${className}` : "fh-input fh-input--area"}
    />
  );
}
