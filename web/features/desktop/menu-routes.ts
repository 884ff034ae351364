import { FEEDBACK_HREF } from "@features/account";

/** Where each of the shell's menu items takes the page. */
export const DESKTOP_MENU_ROUTES: Readonly<Record<string, string>> = {
  "menu-new-specimen": "/grow",
  "menu-nav-sanctuary": "/sanctuary",
  "menu-nav-brief": "/brief",
  "menu-nav-care": "/care",
  "menu-nav-guardian": "/guardian",
  "menu-nav-insights": "/insights",
  "menu-preferences": "/guardian",
  "menu-help-issue": FEEDBACK_HREF,
};

/** Menu items that start work in the page instead of navigating. */
export const DESKTOP_MENU_ACTIONS = ["menu-check-updates"] as const;

export type DesktopMenuChoice =
  { kind: "navigate"; route: string; feedback: boolean } | { kind: "check-updates" } | null;

/** What a menu event asks of the page; ids the page does not know ask nothing. */
export function desktopMenuChoice(id: unknown): DesktopMenuChoice {
  if (typeof id !== "string") return null;
  const route = Object.hasOwn(DESKTOP_MENU_ROUTES, id) ? DESKTOP_MENU_ROUTES[id] : undefined;
  if (route !== undefined) return { kind: "navigate", route, feedback: route === FEEDBACK_HREF };
  if (id === "menu-check-updates") return { kind: "check-updates" };
  return null;
}
