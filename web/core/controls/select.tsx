import type { ComponentPropsWithRef } from "react";
import "./controls.css";

/** The browser's own list of options, dressed as the other fields. */
export function Select({ className, ...props }: ComponentPropsWithRef<"select">) {
  return <select {...props} className={className ? `fh-select ${className}` : "fh-select"} />;
}
