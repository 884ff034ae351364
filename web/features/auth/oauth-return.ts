import { sanitizeNext } from "./post-auth-destination";

export const OAUTH_RETURN_KEY = "fh.auth.oauthReturn";
export const OAUTH_RETURN_TTL_MS = 900_000;

// The destination must survive the trip to the provider and back, but not outlive this tab.
export function rememberOAuthReturn(next: string | null | undefined, now = Date.now()): void {
  try {
    if (!next) {
      window.sessionStorage.removeItem(OAUTH_RETURN_KEY);
      return;
    }
    window.sessionStorage.setItem(OAUTH_RETURN_KEY, JSON.stringify({ next, storedAt: now }));
  } catch {
    // Without session storage the user lands on the default destination.
  }
}

/** Reads and forgets the remembered destination; only a fresh, safe one is given back. */
export function takeOAuthReturn(now = Date.now()): string | null {
  try {
    const raw = window.sessionStorage.getItem(OAUTH_RETURN_KEY);
    window.sessionStorage.removeItem(OAUTH_RETURN_KEY);
    if (raw === null) return null;
    const { next, storedAt } = JSON.parse(raw) as { next?: unknown; storedAt?: unknown };
    if (typeof storedAt !== "number" || storedAt > now || now - storedAt > OAUTH_RETURN_TTL_MS) {
      return null;
    }
    return sanitizeNext(next);
  } catch {
    return null;
  }
}
