export type Breakpoint = "xs" | "sm" | "md" | "lg" | "xl";

// Lower bounds in pixels, widest first.
const BREAKPOINTS: readonly [Breakpoint, number][] = [
  ["xl", 1280],
  ["lg", 1024],
  ["md", 768],
  ["sm", 480],
];

export function breakpointFor(width: number): Breakpoint {
  return BREAKPOINTS.find(([, min]) => width >= min)?.[0] ?? "xs";
}

/** The sidebar layout from `md` up, and always inside the desktop shell. */
export function showsSidebarShell(width: number, inDesktopShell: boolean): boolean {
  return inDesktopShell || width >= 768;
}
