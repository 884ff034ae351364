import { CONFIRM_PATH } from "./confirm-params";

export const NEXT_PARAM = "next";

/** Where a signed-in user lands from the entry page and the sign-in screens. */
export const LANDING_HREF = "/brief";

// Screens that only make sense signed out (or before the collection): never a destination.
const AUTH_PATHS = new Set([
  "/access",
  "/signup",
  "/forgot-password",
  "/verify-email",
  CONFIRM_PATH,
  "/onboarding",
]);

const SCHEME = /^[a-z][a-z0-9+.-]*:/i;

function pathOf(href: string): string {
  const path = href.split("?")[0]!.replace(/\/+$/, "");
  return path === "" ? "/" : path;
}

/** A same-site path the page may go to after sign-in, or nothing. */
export function sanitizeNext(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const href = value.trim();
  if (
    href === "" ||
    !href.startsWith("/") ||
    href.startsWith("//") ||
    href.includes("\\") ||
    SCHEME.test(href) ||
    AUTH_PATHS.has(pathOf(href))
  ) {
    return null;
  }
  return href;
}

export function accessHrefFor(path: string): string {
  const next = sanitizeNext(path);
  return next === null ? "/access" : `/access?${NEXT_PARAM}=${encodeURIComponent(next)}`;
}

export function resolvePostAuthDestination(next: unknown, fallback: string): string {
  return sanitizeNext(next) ?? fallback;
}
