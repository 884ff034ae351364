import type { ComponentPropsWithRef } from "react";
import "./controls.css";

export type ButtonTone = "default" | "primary" | "quiet" | "danger";

interface ButtonProps extends ComponentPropsWithRef<"button"> {
  tone?: ButtonTone;
  /** Working on the last press: shows a spinner and takes no further press. */
  busy?: boolean;
}

const TONE_CLASS: Readonly<Record<ButtonTone, string>> = {
  default: "button",
  primary: "button button--primary",
  quiet: "button button--quiet",
  danger: "button button--danger",
};

/** A button that looks disabled when it is, and busy while its action runs. */
export function Button({
  tone = "default",
  busy = false,
  disabled,
  className,
  type = "button",
  children,
  ...props
}: ButtonProps) {
  const classes = `${TONE_CLASS[tone]} fh-button${className ? ` ${className}` : ""}`;
  return (
    <button
      {...props}
      type={type}
      className={classes}
      disabled={disabled || busy}
      aria-busy={busy || undefined}
    >
      {busy && <span className="fh-button__spinner" aria-hidden="true" />}
      {children}
    </button>
  );
}
