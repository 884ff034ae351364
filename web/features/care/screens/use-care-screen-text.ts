import { useMemo } from "react";
import { fillTemplate, type TemplateValue } from "@core/i18n/fill-template";
import { tCount } from "@core/i18n/plural";
import { useTranslation } from "@core/i18n/use-translation";

export type CareScreenText = (key: string, values?: Record<string, TemplateValue>) => string;

export interface CareScreenTexts {
  text: CareScreenText;
  /** A text of `<key>One` / `<key>Other` form with its count filled in. */
  count: (key: string, count: number) => string;
  /** The interface language, for dates. */
  lang: string;
}

/** The care screen's texts, keyed below `careScreen.` of the signed-in table. */
export function useCareScreenText(): CareScreenTexts {
  const { t, lang } = useTranslation("sanctuary");
  return useMemo(
    () => ({
      text: (key, values) => {
        const text = t(`careScreen.${key}`);
        return values ? fillTemplate(text, values) : text;
      },
      count: (key, count) => tCount((inner) => t(`careScreen.${inner}`), key, count),
      lang,
    }),
    [t, lang],
  );
}
