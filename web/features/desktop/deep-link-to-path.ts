/** The first path segments a deep link may open. */
export const DEEP_LINK_TARGETS: readonly string[] = [
  "specimen",
  "care",
  "capture",
  "grow",
  "insights",
  "guardian",
  "legal",
  "shadow",
];

const SCHEME = /^fernholt:\/\//i;
// The sign-in return, and not a longer word that merely starts the same way.
const AUTH_CALLBACK = /^fernholt:\/\/auth-callback(?![A-Za-z0-9_])/i;

/** Whether a deep link is the desktop sign-in's return rather than a screen to open. */
export function isDesktopAuthCallback(url: string): boolean {
  return AUTH_CALLBACK.test(url.trim());
}

/** The page route a deep link opens, or null for a link that names no screen of ours. */
export function deepLinkToPath(url: string): string | null {
  const trimmed = url.trim();
  if (!SCHEME.test(trimmed)) return null;
  const rest = trimmed.replace(SCHEME, "").replace(/^\/+/, "");
  if (rest === "") return "/";
  const segment = rest.split(/[/?#]/, 1)[0] ?? "";
  return DEEP_LINK_TARGETS.includes(segment) ? `/${rest}` : null;
}
