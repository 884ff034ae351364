import { currentSeason, type Hemisphere, type Season } from "../seasons";

export type SowingAdvisoryKind = "favourable" | "indoors" | "monitor";

export interface SowingAdvisory {
  season: Season;
  kind: SowingAdvisoryKind;
  /** Dictionary keys (`sanctuary`) of the advisory's title and body. */
  titleKey: string;
  bodyKey: string;
}

const KIND_BY_SEASON: Readonly<Record<Season, SowingAdvisoryKind>> = {
  spring: "favourable",
  summer: "favourable",
  winter: "indoors",
  autumn: "monitor",
};

/** What the season where the user lives means for sowing now. */
export function getSowingAdvisory(hemisphere: Hemisphere, now: Date): SowingAdvisory {
  const season = currentSeason(hemisphere, now);
  const kind = KIND_BY_SEASON[season];
  return {
    season,
    kind,
    titleKey: `grow.advisory.${kind}.title`,
    bodyKey: `grow.advisory.${kind}.body`,
  };
}
