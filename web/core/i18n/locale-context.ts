import { createContext } from "react";
import { FALLBACK_LOCALE, type Lang } from "./langs";

export interface LocaleState {
  lang: Lang;
  setLang(code: Lang): void;
  /** Grows each time a language's tables arrive, so consumers render them. */
  loadedTables: number;
}

// Without a provider there is only English and nothing to switch.
export const LocaleContext = createContext<LocaleState>({
  lang: FALLBACK_LOCALE,
  setLang: () => undefined,
  loadedTables: 0,
});
