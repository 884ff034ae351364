import { isDesktopShell } from "@core/desktop/is-desktop-shell";

/**
 * Where a confirmation e-mail's link should lead. Inside the desktop shell nothing: the link
 * opens in the browser at the backend's own site address.
 */
export function signUpEmailRedirect(): string | undefined {
  if (isDesktopShell) return undefined;
  const { origin } = window.location;
  return /^https?:\/\//.test(origin) ? `${origin}/sanctuary` : undefined;
}
