import { useMemo } from "react";
import { fillTemplate, type TemplateValue } from "@core/i18n/fill-template";
import { tEn } from "@core/i18n/english";
import { useTranslation, type Translate } from "@core/i18n/use-translation";

export type ShadowText = (key: string, values?: Record<string, TemplateValue>) => string;

function shadowText(t: Translate): ShadowText {
  return (key, values) => {
    const text = t(`shadow.${key}`);
    return values ? fillTemplate(text, values) : text;
  };
}

/** English texts, for code that runs outside a component and for tests. */
export const ENGLISH_SHADOW_TEXT = shadowText((key) => tEn("sanctuary", key));

/** The shadow's texts in the page's language, keyed below `shadow.` of the signed-in table. */
export function useShadowText(): ShadowText {
  const { t } = useTranslation("sanctuary");
  return useMemo(() => shadowText(t), [t]);
}
