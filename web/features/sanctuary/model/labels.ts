import { getDict } from "@core/i18n/english";
import type { Translate } from "@core/i18n/use-translation";

const tables = getDict("sanctuary");

/** The collection screen's words and a specimen's own, as the pure functions take them. */
export const SANCTUARY_LABELS = { ...tables.screen, specimen: tables.specimen };
export type SanctuaryLabels = typeof SANCTUARY_LABELS;

type TextTree = { readonly [key: string]: string | TextTree };

function localise<T extends TextTree>(t: Translate, prefix: string, english: T): T {
  return Object.fromEntries(
    Object.entries(english).map(([key, value]) => [
      key,
      typeof value === "string" ? t(`${prefix}.${key}`) : localise(t, `${prefix}.${key}`, value),
    ]),
  ) as T;
}

/** The same words in the page's language (English where a table lacks one). */
export function sanctuaryLabels(t: Translate): SanctuaryLabels {
  return {
    ...localise(t, "screen", tables.screen),
    specimen: localise(t, "specimen", tables.specimen),
  };
}
