export const ROUTE_FOCUS_DELAY_MS = 250;
export const ANNOUNCE_DELAY_MS = 50;

const FOCUS_HOLDERS =
  '[role="menu"], [role="dialog"], [role="listbox"], [aria-modal="true"], dialog';

/** Whether a route change should move focus to the main region, given where focus is now. */
export function shouldFocusMain(
  main: HTMLElement,
  focusAtChange: Element | null,
  focusNow: Element | null,
): boolean {
  if (focusNow && main.contains(focusNow)) return false;
  if (focusNow !== focusAtChange) return false;
  return !focusNow?.closest(FOCUS_HOLDERS);
}

export function focusMain(main: HTMLElement): void {
  if (!main.hasAttribute("tabindex")) main.setAttribute("tabindex", "-1");
  main.focus({ preventScroll: true });
}

/** The page's name as announced: the title up to its first " · ". */
export function announcementFor(title: string): string {
  return title.split(" · ")[0]!;
}
