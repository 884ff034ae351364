import type { PropagationMethod } from "./methods";
import {
  currentSeason,
  firstMonthOf,
  normalizeSeasons,
  type Hemisphere,
  type Season,
} from "./seasons";

/** When most plants take, for a species the model has no seasons for. */
export const GENERAL_WINDOW: Readonly<Record<PropagationMethod | "any", readonly Season[]>> = {
  any: ["spring", "summer"],
  cutting: ["spring", "summer"],
  leaf: ["spring", "summer"],
  offset: ["spring", "summer"],
  division: ["spring"],
};

export interface PropagationTiming {
  season: Season;
  window: Season[];
  source: "species" | "general";
  inSeason: boolean;
  /** The next window season and the whole months until it opens; null while in season. */
  next: { season: Season; months: number } | null;
}

export interface TimingInput {
  seasons: readonly string[] | null | undefined;
  method: PropagationMethod | null;
  hemisphere: Hemisphere;
  now: Date;
}

export function propagationTiming({
  seasons,
  method,
  hemisphere,
  now,
}: TimingInput): PropagationTiming {
  const own = normalizeSeasons(seasons);
  const window = own.length > 0 ? own : [...GENERAL_WINDOW[method ?? "any"]];
  const season = currentSeason(hemisphere, now);
  const source = own.length > 0 ? "species" : "general";
  if (window.includes(season)) return { season, window, source, inSeason: true, next: null };
  const month = now.getMonth();
  const ahead = window.map((candidate) => ({
    season: candidate,
    months: (firstMonthOf(candidate, hemisphere) - month + 12) % 12,
  }));
  const next = ahead.reduce((best, candidate) =>
    candidate.months < best.months ? candidate : best,
  );
  return { season, window, source, inSeason: false, next };
}
