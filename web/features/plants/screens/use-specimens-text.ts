import { useMemo } from "react";
import { fillTemplate, type TemplateValue } from "@core/i18n/fill-template";
import { tEn } from "@core/i18n/english";
import { useTranslation, type Translate } from "@core/i18n/use-translation";
import { SPECIMEN_WORDS, type SpecimenWords } from "../model/words";

export type SpecimensText = (key: string, values?: Record<string, TemplateValue>) => string;

/** The specimen screens' texts, keyed below `specimens.` of the signed-in table. */
function specimensText(t: Translate): SpecimensText {
  return (key, values) => {
    const text = t(`specimens.${key}`);
    return values ? fillTemplate(text, values) : text;
  };
}

/** English texts, for code that runs outside a component and for tests. */
export const ENGLISH_SPECIMENS_TEXT = specimensText((key) => tEn("sanctuary", key));

function translatedGroup<T extends Record<string, string>>(
  t: Translate,
  prefix: string,
  english: T,
): T {
  return Object.fromEntries(Object.keys(english).map((key) => [key, t(`${prefix}.${key}`)])) as T;
}

export interface SpecimensTexts {
  text: SpecimensText;
  /** The model's words in the page's language, for the pure functions that take them. */
  words: Pick<SpecimenWords, "archive" | "light">;
}

export function useSpecimensText(): SpecimensTexts {
  const { t } = useTranslation("sanctuary");
  return useMemo(
    () => ({
      text: specimensText(t),
      words: {
        archive: translatedGroup(t, "specimen.archive", SPECIMEN_WORDS.archive),
        light: translatedGroup(t, "specimen.light", SPECIMEN_WORDS.light),
      },
    }),
    [t],
  );
}
