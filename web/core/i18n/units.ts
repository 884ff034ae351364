import type { Lang } from "./langs";

export type Units = "metric" | "imperial";

/** The profile's unit system, or null for anything else; readers treat null as metric. */
export function asUnits(value: unknown): Units | null {
  return value === "metric" || value === "imperial" ? value : null;
}

/** What onboarding proposes for a language. */
export function unitsForLang(lang: Lang): Units {
  return lang === "en" ? "imperial" : "metric";
}
