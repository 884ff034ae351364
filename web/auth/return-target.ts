/** Where the return page hands the sign-in's result: the desktop shell's own scheme. */
export const DESKTOP_OAUTH_REDIRECT = "fernholt://auth-callback";

/** The only query keys the desktop needs, in the order they are handed on. */
export const FORWARDED_KEYS = ["code", "error", "error_description"] as const;

export type ReturnTarget = { target: string; signedIn: boolean } | null;

/**
 * The desktop address for the return page's query, or null when the page was opened without a
 * result. Everything else the provider or the backend put on the address (its state, say) stays
 * behind: the desktop has no use for it and it should not travel further.
 */
export function returnTarget(search: string): ReturnTarget {
  const incoming = new URLSearchParams(search);
  const forwarded = new URLSearchParams();
  for (const key of FORWARDED_KEYS) {
    const value = incoming.get(key);
    if (value !== null) forwarded.append(key, value);
  }
  if (!forwarded.has("code") && !forwarded.has("error") && !forwarded.has("error_description")) {
    return null;
  }
  return {
    target: `${DESKTOP_OAUTH_REDIRECT}?${forwarded.toString()}`,
    signedIn: forwarded.has("code"),
  };
}
