/** Every language the page has tables or loaders for. */
export const LANGS = ["en", "de", "es", "fr", "ro", "ar", "hi", "ja", "zh"] as const;

export type Lang = (typeof LANGS)[number];

/** The same set in the order shared validation lists it. */
export const SUPPORTED_LOCALES = [
  "en",
  "ro",
  "es",
  "fr",
  "de",
  "ar",
  "ja",
  "zh",
  "hi",
] as const satisfies readonly Lang[];

export const FALLBACK_LOCALE = "en" satisfies Lang;

/** The languages a user may choose. The other tables load, but nothing offers them yet. */
export const VISIBLE_LANGS: readonly Lang[] = ["en"];
export const VISIBLE_LOCALES = VISIBLE_LANGS;

export const LANG_DISPLAY_NAMES: Readonly<Record<Lang, string>> = {
  en: "English",
  de: "Deutsch",
  es: "Español",
  fr: "Français",
  ro: "Română",
  ar: "العربية",
  hi: "हिन्दी",
  ja: "日本語",
  zh: "中文",
};

function isOneOf(list: readonly string[], value: unknown): boolean {
  return typeof value === "string" && list.includes(value);
}

export function isVisibleLang(value: unknown): value is Lang {
  return isOneOf(VISIBLE_LANGS, value);
}

export function isSupportedLocale(value: unknown): value is Lang {
  return isOneOf(SUPPORTED_LOCALES, value);
}

/** Reduces a tag such as "en-GB" to a language the user may have. */
export function clampToVisibleLocale(value: string | null | undefined): Lang {
  const base = (value || FALLBACK_LOCALE).split("-")[0]!.toLowerCase();
  return isVisibleLang(base) ? base : FALLBACK_LOCALE;
}
