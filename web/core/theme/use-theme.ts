import { useSyncExternalStore } from "react";
import { readThemeState, subscribeToTheme, type ThemeState } from "./theme-store";

export function useTheme(): ThemeState {
  return useSyncExternalStore(subscribeToTheme, readThemeState);
}
