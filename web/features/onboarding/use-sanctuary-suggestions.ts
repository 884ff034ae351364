import { useMemo } from "react";
import type { Translate } from "@core/i18n/use-translation";
import { useTranslation } from "@core/i18n/use-translation";
import { pickSuggestions, placeWord, suggestionCandidates, suggestionSeed } from "./suggestions";
import type { OnboardingData } from "./wizard-data";

const TEMPLATE_NUMBERS = [1, 2, 3, 4];

/** The suggested collection names for the answers so far, in the interface language. */
export function sanctuarySuggestions(
  data: OnboardingData,
  shuffle: number,
  count: number,
  t: Translate,
): string[] {
  const templates = [data.namingStyle, "generic"].flatMap((group) =>
    TEMPLATE_NUMBERS.map((n) => t(`sanctuary.suggest.${group}.${n}`, "")),
  );
  const firstZone = data.indoorZones[0] ?? data.outdoorZones[0];
  const values = {
    place: placeWord(data.location),
    zone: firstZone ? t(`zones.${firstZone}`, firstZone) : "",
  };
  const seed = suggestionSeed([
    data.location,
    data.interfaceTier ?? "",
    data.indoorZones.join(","),
    data.outdoorZones.join(","),
    String(shuffle),
  ]);
  return pickSuggestions(suggestionCandidates(templates, values), seed, count);
}

export function useSanctuarySuggestions(
  data: OnboardingData,
  shuffle: number,
  count = 3,
): string[] {
  const { t } = useTranslation("onboarding");
  return useMemo(() => sanctuarySuggestions(data, shuffle, count, t), [data, shuffle, count, t]);
}
