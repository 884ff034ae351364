// The shell defines its global before any page script runs, so one look at
// load time settles it for the life of the page.
export const isDesktopShell: boolean =
  typeof window !== "undefined" && "__DESKTOP_SHELL__" in window;
