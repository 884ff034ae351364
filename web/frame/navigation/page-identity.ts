import { lookup, type Dictionary } from "@core/i18n/dictionary";
import { isRootDestination, normalizePath } from "@core/routing/paths";

export const TITLE_SUFFIX = "Fernholt";

export interface Crumb {
  label: string;
  href: string;
}

export interface PageIdentity {
  title: string;
}

// The `sanctuary` text key of each titled page.
const TITLE_KEYS: Readonly<Record<string, string>> = {
  "/": "sanctuary",
  "/sanctuary": "sanctuary",
  "/brief": "brief",
  "/care": "care",
  "/care-sensors": "careSensors",
  "/propagation": "propagation",
  "/field-guide": "fieldGuide",
  "/sensors": "sensors",
  "/guardian": "guardian",
  "/capture": "capture",
  "/grow": "grow",
  "/notifications": "notifications",
  "/insights": "insights",
  "/shadow": "shadow",
  "/sitting": "sitting",
};

const pageTitle = (dict: Dictionary, key: string) => lookup(dict, `pages.${key}`) ?? key;

export function pageIdentityFor(path: string, dict: Dictionary): PageIdentity | undefined {
  const key = TITLE_KEYS[normalizePath(path)];
  return key === undefined ? undefined : { title: pageTitle(dict, key) };
}

const crumb = (dict: Dictionary, key: string, href: string): Crumb => ({
  label: pageTitle(dict, key),
  href,
});

export function breadcrumbFor(path: string, dict: Dictionary): Crumb[] {
  const current = normalizePath(path);
  const identity = pageIdentityFor(current, dict);
  if (!identity) return [];
  const here: Crumb = { label: identity.title, href: current };
  switch (current) {
    case "/care-sensors":
    case "/propagation":
      return [crumb(dict, "care", "/care"), here];
    case "/sensors":
      return [crumb(dict, "care", "/care"), crumb(dict, "careSensors", "/care-sensors"), here];
    case "/shadow":
      return [crumb(dict, "brief", "/brief"), here];
    default:
      return [here];
  }
}

export function backAffordanceFor(path: string, dict: Dictionary): Crumb | undefined {
  return /^\/specimen\/[^/]+$/.test(normalizePath(path))
    ? { label: lookup(dict, "nav.backToCollection") ?? "", href: "/sanctuary" }
    : undefined;
}

/** The top bar's back link on narrow windows. */
export function barBackFor(
  path: string,
  crumbs: readonly Crumb[],
  dict: Dictionary,
): Crumb | undefined {
  if (crumbs.length >= 2) return crumbs.at(-2);
  const current = normalizePath(path);
  if (isRootDestination(current) || current === "/grow") return undefined;
  return crumb(dict, "sanctuary", "/sanctuary");
}

export function documentTitleFor(
  path: string,
  crumbs: readonly Crumb[],
  dict: Dictionary,
): string | undefined {
  const last = crumbs.at(-1);
  if (!last?.label) return undefined;
  const suffix =
    normalizePath(path) === "/guardian" && crumbs.length > 1
      ? (lookup(dict, "pages.settingsWord") ?? TITLE_SUFFIX)
      : TITLE_SUFFIX;
  return `${last.label} · ${suffix}`;
}
