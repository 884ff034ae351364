import type { ThemePreference } from "@core/theme/preference";

const CYCLE: readonly ThemePreference[] = ["system", "light", "dark"];

/** The theme button's next choice: system → light → dark → system. */
export function nextThemePreference(current: ThemePreference): ThemePreference {
  return CYCLE[(CYCLE.indexOf(current) + 1) % CYCLE.length]!;
}
