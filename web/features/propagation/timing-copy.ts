import { fillTemplate } from "@core/i18n/fill-template";
import type { Translate } from "@core/i18n/use-translation";
import { joinSeasons } from "./seasons";
import type { PropagationTiming } from "./timing";

export interface TimingCopy {
  eyebrow: string;
  title: string;
  body: string;
  /** Shown only while the profile does not say where the user lives. */
  hemisphereNote: string | null;
}

export interface TimingCopyOptions {
  hemisphereKnown: boolean;
  plantName: string | null;
}

/** The timing card's words (`t` reads the `sanctuary` table). */
export function timingCopy(
  timing: PropagationTiming,
  { hemisphereKnown, plantName }: TimingCopyOptions,
  t: Translate,
): TimingCopy {
  const seasonWord = (season: string) => t(`grow.seasons.${season}`);
  const season = seasonWord(timing.season);
  const seasons = joinSeasons(timing.window.map(seasonWord), t("grow.timing.and"));
  const name = plantName?.trim() || t("grow.timing.thisPlant");
  const sentence =
    timing.source === "species"
      ? fillTemplate(t("grow.timing.speciesSentence"), { name, seasons })
      : fillTemplate(t("grow.timing.generalSentence"), { seasons });
  const opening = fillTemplate(t("grow.timing.itIs"), { season });
  const eyebrow =
    fillTemplate(t("grow.timing.eyebrow"), { season }) +
    (hemisphereKnown ? "" : t("grow.timing.estimated"));
  const hemisphereNote = hemisphereKnown ? null : t("grow.timing.hemisphereUnknown");
  if (timing.inSeason || !timing.next) {
    return { eyebrow, title: t("grow.timing.goodTitle"), body: opening + sentence, hemisphereNote };
  }
  const nextSeason = seasonWord(timing.next.season);
  const when =
    timing.next.months === 1
      ? fillTemplate(t("grow.timing.nextMonth"), { season: nextSeason })
      : fillTemplate(t("grow.timing.nextIn"), { season: nextSeason, months: timing.next.months });
  return {
    eyebrow,
    title: t("grow.timing.offTitle"),
    body: opening + sentence + when + t("grow.timing.offSeasonAdvice"),
    hemisphereNote,
  };
}
