// jsdom has no matchMedia; this stands in for the operating system's colour
// scheme so tests can flip it the way a user would in the system settings.

const DARK_QUERY = "(prefers-color-scheme: dark)";

export interface SystemScheme {
  setDark(dark: boolean): void;
}

interface SchemeWindow {
  matchMedia: Window["matchMedia"];
  EventTarget: typeof EventTarget;
  Event: typeof Event;
}

export function installSystemScheme(win: SchemeWindow, dark: boolean): SystemScheme {
  let matches = dark;
  const darkList = Object.assign(new win.EventTarget(), {
    media: DARK_QUERY,
    onchange: null,
  });
  Object.defineProperty(darkList, "matches", { get: () => matches });
  win.matchMedia = ((query: string) =>
    query === DARK_QUERY
      ? darkList
      : Object.assign(new win.EventTarget(), {
          media: query,
          matches: false,
        })) as typeof win.matchMedia;
  return {
    setDark(next) {
      if (next === matches) return;
      matches = next;
      darkList.dispatchEvent(new win.Event("change"));
    },
  };
}
