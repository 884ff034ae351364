import {
  readThemePreference,
  resolveTheme,
  SYSTEM_DARK_QUERY,
  THEME_PREFERENCE_KEY,
  type ResolvedTheme,
  type ThemePreference,
} from "./preference";
import { reflectTheme } from "./reflect-theme";

export interface ThemeState {
  readonly preference: ThemePreference;
  readonly resolved: ResolvedTheme;
}

type Listener = () => void;

function systemDarkQuery(): MediaQueryList | null {
  try {
    return typeof window.matchMedia === "function" ? window.matchMedia(SYSTEM_DARK_QUERY) : null;
  } catch {
    return null;
  }
}

const systemDark = systemDarkQuery();
const listeners = new Set<Listener>();
let state: ThemeState = stateFor(readThemePreference());

function stateFor(preference: ThemePreference): ThemeState {
  return {
    preference,
    resolved: resolveTheme(preference, systemDark?.matches ?? false),
  };
}

function apply(next: ThemeState): void {
  state = next;
  const show = () => reflectTheme(next.resolved);
  if (
    typeof document.startViewTransition === "function" &&
    document.visibilityState === "visible"
  ) {
    document.startViewTransition(show);
  } else {
    show();
  }
  listeners.forEach((listener) => listener());
}

systemDark?.addEventListener("change", () => {
  if (state.preference === "system") apply(stateFor("system"));
});

export function readThemeState(): ThemeState {
  return state;
}

export function subscribeToTheme(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

export function setThemePreference(preference: ThemePreference): void {
  if (preference === state.preference) return;
  try {
    window.localStorage.setItem(THEME_PREFERENCE_KEY, preference);
  } catch {
    // The choice still applies for this visit.
  }
  apply(stateFor(preference));
}
