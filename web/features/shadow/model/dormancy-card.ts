// The resting card's texts. The resting state itself (which season, when it ends) is the care
// schedule's to decide; this only words it.
import type { ShadowText } from "../shadow-text";

export interface RestingState {
  resume: { season: string; daysUntil: number } | null;
}

export interface DormancyCardText {
  title: string;
  line: string;
  why: string;
  body: string;
}

export function dormancyCardText(
  resting: RestingState,
  dormantSeasons: readonly string[] | null | undefined,
  text: ShadowText,
): DormancyCardText {
  const seasons = (dormantSeasons ?? []).map((season) => season.trim()).filter(Boolean);
  return {
    title: text("dormancy.title"),
    line: [
      text("dormancy.eased"),
      resting.resume
        ? text("dormancy.resumes", {
            season: resting.resume.season,
            days: resting.resume.daysUntil,
          })
        : null,
    ]
      .filter(Boolean)
      .join(" · "),
    why: text("dormancy.why"),
    body: text("dormancy.body", {
      seasons: seasons.length > 0 ? seasons.join(" · ") : text("dormancy.none"),
    }),
  };
}
