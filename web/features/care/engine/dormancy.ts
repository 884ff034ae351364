import type { Hemisphere } from "@features/account";
import { DAY_MS } from "./dates";

export const SEASONS = ["spring", "summer", "autumn", "winter"] as const;
export type Season = (typeof SEASONS)[number];

const isSeason = (value: string): value is Season => SEASONS.includes(value as Season);

/** Season names as the model writes them: trimmed, any case, `fall` for autumn, no repeats. */
export function normalizeDormantSeasons(seasons: readonly string[] | null | undefined): Season[] {
  const found: Season[] = [];
  for (const raw of seasons ?? []) {
    const word = raw.trim().toLowerCase();
    const season = word === "fall" ? "autumn" : word;
    if (isSeason(season) && !found.includes(season)) found.push(season);
  }
  return found;
}

const OPPOSITE: Readonly<Record<Season, Season>> = {
  spring: "autumn",
  summer: "winter",
  autumn: "spring",
  winter: "summer",
};

// The UTC month (0 = January) each northern season opens in.
const NORTHERN_START_MONTH: Readonly<Record<Season, number>> = {
  spring: 2,
  summer: 5,
  autumn: 8,
  winter: 11,
};

function northernSeasonOfMonth(month: number): Season {
  if (month >= 2 && month <= 4) return "spring";
  if (month >= 5 && month <= 7) return "summer";
  if (month >= 8 && month <= 10) return "autumn";
  return "winter";
}

/** The season now where the user lives, from the UTC month. */
export function currentSeason(hemisphere: Hemisphere, nowMs: number): Season {
  const northern = northernSeasonAt(nowMs);
  return hemisphere === "southern" ? OPPOSITE[northern] : northern;
}

// Every specimen of a derivation asks about the same instant.
let lastSeason = { nowMs: Number.NaN, northern: "winter" as Season };
function northernSeasonAt(nowMs: number): Season {
  if (lastSeason.nowMs !== nowMs)
    lastSeason = { nowMs, northern: northernSeasonOfMonth(new Date(nowMs).getUTCMonth()) };
  return lastSeason.northern;
}

export function isDormantNow(
  seasons: readonly string[] | null | undefined,
  hemisphere: Hemisphere,
  nowMs: number,
): boolean {
  return normalizeDormantSeasons(seasons).includes(currentSeason(hemisphere, nowMs));
}

export interface DormancyResume {
  season: Season;
  /** The first day of that season, UTC, as an ISO text. */
  at: string;
  /** Whole days until then, rounded up. */
  daysUntil: number;
}

const nextSeason = (season: Season): Season =>
  SEASONS[(SEASONS.indexOf(season) + 1) % SEASONS.length] as Season;

/**
 * When a dormant plant wakes: the first coming season it does not rest in. Null when it rests
 * all year.
 */
export function dormancyResumeInfo(
  seasons: readonly string[] | null | undefined,
  hemisphere: Hemisphere,
  nowMs: number,
): DormancyResume | null {
  const resting = normalizeDormantSeasons(seasons);
  let season = currentSeason(hemisphere, nowMs);
  for (let step = 0; step < SEASONS.length; step += 1) {
    season = nextSeason(season);
    if (resting.includes(season)) continue;
    const northern = hemisphere === "southern" ? OPPOSITE[season] : season;
    const month = NORTHERN_START_MONTH[northern];
    const year = new Date(nowMs).getUTCFullYear();
    let start = Date.UTC(year, month, 1);
    if (start <= nowMs) start = Date.UTC(year + 1, month, 1);
    return {
      season,
      at: new Date(start).toISOString(),
      daysUntil: Math.ceil((start - nowMs) / DAY_MS),
    };
  }
  return null;
}

/** What cards and the care screen show of a resting plant. */
export interface DormancyView {
  season: Season;
  resume: DormancyResume | null;
}

/** The resting state of a specimen; null unless seasonal care is on and it rests now. */
export function buildDormancyView(
  seasons: readonly string[] | null | undefined,
  hemisphere: Hemisphere,
  enabled: boolean,
  nowMs: number,
): DormancyView | null {
  if (!enabled || !isDormantNow(seasons, hemisphere, nowMs)) return null;
  return {
    season: currentSeason(hemisphere, nowMs),
    resume: dormancyResumeInfo(seasons, hemisphere, nowMs),
  };
}
