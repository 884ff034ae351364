import type { ComponentType } from "react";
import { Navigate } from "react-router";

export type RedirectScreen = ComponentType & { readonly redirectTarget: string };

/** A screen that only replaces the address with `target`. */
export function redirectTo(target: string): RedirectScreen {
  const Redirect = () => <Navigate to={target} replace />;
  return Object.assign(Redirect, { redirectTarget: target });
}
