export const SEASONS = ["spring", "summer", "autumn", "winter"] as const;
export type Season = (typeof SEASONS)[number];
export type Hemisphere = "northern" | "southern";

const isSeason = (value: string): value is Season => SEASONS.includes(value as Season);

/** Season names as the model writes them, in calendar order, without repeats or strangers. */
export function normalizeSeasons(seasons: readonly string[] | null | undefined): Season[] {
  const found = new Set<Season>();
  for (const raw of seasons ?? []) {
    const word = raw.trim().toLowerCase();
    const season = word === "fall" ? "autumn" : word;
    if (isSeason(season)) found.add(season);
  }
  return SEASONS.filter((season) => found.has(season));
}

/** "spring, summer and autumn": a comma between, " and " before the last. */
export function joinSeasons(seasons: readonly string[], and: string): string {
  if (seasons.length <= 1) return seasons.join("");
  return `${seasons.slice(0, -1).join(", ")}${and}${seasons[seasons.length - 1]}`;
}

// March to May spring, June to August summer, September to November autumn, else winter.
function northernSeasonOf(month: number): Season {
  if (month >= 2 && month <= 4) return "spring";
  if (month >= 5 && month <= 7) return "summer";
  if (month >= 8 && month <= 10) return "autumn";
  return "winter";
}

const OPPOSITE: Readonly<Record<Season, Season>> = {
  spring: "autumn",
  summer: "winter",
  autumn: "spring",
  winter: "summer",
};

/** The season of a local month (0 = January) where the user lives. */
export function seasonOfMonth(month: number, hemisphere: Hemisphere): Season {
  const northern = northernSeasonOf(month);
  return hemisphere === "southern" ? OPPOSITE[northern] : northern;
}

export function currentSeason(hemisphere: Hemisphere, now: Date): Season {
  return seasonOfMonth(now.getMonth(), hemisphere);
}

// Spring opens in March, summer in June, autumn in September, winter in December (northern).
const NORTHERN_FIRST_MONTH: Readonly<Record<Season, number>> = {
  spring: 2,
  summer: 5,
  autumn: 8,
  winter: 11,
};

/** The local month (0 = January) a season begins in. */
export function firstMonthOf(season: Season, hemisphere: Hemisphere): number {
  const month = NORTHERN_FIRST_MONTH[season];
  return hemisphere === "southern" ? (month + 6) % 12 : month;
}
