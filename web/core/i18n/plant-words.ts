import { useMemo } from "react";
import { getDict } from "./english";
import { useTranslation, type Translate } from "./use-translation";

type Group = Readonly<Record<string, string>>;

function translatedGroup<G extends Group>(t: Translate, path: string, english: G): G {
  return Object.fromEntries(
    Object.keys(english).map((key) => [key, t(`${path}.${key}`)]),
  ) as unknown as G;
}

/** The formatters' words in the current language. */
export function usePlantWords() {
  const { t } = useTranslation("plants");
  return useMemo(() => {
    const english = getDict("plants");
    return {
      relative: translatedGroup(t, "relative", english.relative),
      careActions: translatedGroup(t, "careActions", english.careActions),
      alerts: translatedGroup(t, "alerts", english.alerts),
      units: translatedGroup(t, "units", english.units),
    };
  }, [t]);
}
