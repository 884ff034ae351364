import { fillTemplate, type TemplateValue } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";

export type AccountText = (key: string, values?: Record<string, TemplateValue>) => string;

/** The settings texts, keyed below `account.` of the signed-in table. */
export function useAccountText(): AccountText {
  const { t } = useTranslation("sanctuary");
  return (key, values) => {
    const text = t(`account.${key}`);
    return values ? fillTemplate(text, values) : text;
  };
}
