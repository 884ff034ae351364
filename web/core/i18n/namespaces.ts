import type { Lang } from "./langs";

export const NAMESPACES = [
  "marketing",
  "sanctuary",
  "auth",
  "onboarding",
  "plants",
  "consent",
  "sensors",
  "desktop",
] as const;

export type Namespace = (typeof NAMESPACES)[number];

const TRANSLATED = ["onboarding", "auth", "plants", "consent"] as const;

/** The tables each language has; a namespace a language lacks is shown in English. */
export const REGISTERED_LOCALE_NAMESPACES: Readonly<Record<Lang, readonly Namespace[]>> = {
  en: NAMESPACES,
  de: TRANSLATED,
  es: TRANSLATED,
  fr: TRANSLATED,
  ro: [...TRANSLATED, "sensors"],
  ar: TRANSLATED,
  hi: TRANSLATED,
  ja: TRANSLATED,
  zh: TRANSLATED,
};
