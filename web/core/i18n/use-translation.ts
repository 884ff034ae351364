import { useContext, useMemo } from "react";
import { translate, type Dictionary } from "./dictionary";
import { ENGLISH } from "./english";
import { VISIBLE_LANGS, type Lang } from "./langs";
import { LocaleContext } from "./locale-context";
import { localeTables } from "./locale-tables";
import type { Namespace } from "./namespaces";

export type Translate = (key: string, fallback?: string) => string;

export interface UseTranslationResult {
  t: Translate;
  dict: Dictionary;
  lang: Lang;
  setLang(code: Lang): void;
  langs: readonly Lang[];
}

export function useTranslation(namespace: Namespace): UseTranslationResult {
  const { lang, setLang, loadedTables } = useContext(LocaleContext);
  return useMemo(() => {
    const english = ENGLISH[namespace];
    const own = localeTables.table(lang, namespace) ?? english;
    const chain = own === english ? [english] : [own, english];
    return {
      t: (key, fallback) => translate(chain, key, fallback),
      dict: own,
      lang,
      setLang,
      langs: VISIBLE_LANGS,
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a newly arrived table changes what `localeTables` answers for this language
  }, [lang, namespace, setLang, loadedTables]);
}
