import { DESKTOP_OAUTH_RETURN_URL, SUPABASE_URL } from "@core/config/settings";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { UPDATE_PASSWORD_HREF, type ConfirmType } from "./confirm-params";

/** The page's own address for a path, when the page is served over the web at all. */
function pageAddress(path: string): string | undefined {
  const { origin } = window.location;
  return /^https?:\/\//.test(origin) ? `${origin}${path}` : undefined;
}

/**
 * Where a confirmation e-mail's link should lead. An account started in the desktop shell is
 * confirmed in the browser, which then hands the sign-in back to the shell through the desktop
 * return page, so the shell ends signed in.
 */
export function signUpEmailRedirect(): string | undefined {
  return isDesktopShell ? DESKTOP_OAUTH_RETURN_URL : pageAddress("/sanctuary");
}

/** Where a password-recovery e-mail's link should lead; the shell's case as for sign-up. */
export function recoveryEmailRedirect(): string | undefined {
  return isDesktopShell ? DESKTOP_OAUTH_RETURN_URL : pageAddress(UPDATE_PASSWORD_HREF);
}

/**
 * The backend's own link handling for a link of the desktop app: it uses the token up and sends
 * the browser on to the desktop return page with a code that only the app that asked for the
 * e-mail can exchange (it holds the verifier), instead of signing this browser in.
 */
export function desktopLinkAddress(tokenHash: string, type: ConfirmType): string {
  const query = new URLSearchParams({
    token: tokenHash,
    type,
    redirect_to: DESKTOP_OAUTH_RETURN_URL,
  });
  return `${SUPABASE_URL}/auth/v1/verify?${query.toString()}`;
}
