export const GROWTH_INTENTS = ["promote", "maintain", "slow"] as const;
export type GrowthIntent = (typeof GROWTH_INTENTS)[number];
export type Hemisphere = "northern" | "southern";

export interface CareIntent {
  intent: GrowthIntent;
  hemisphere: Hemisphere;
}

const SOUTHERN_PLACES = [
  "australia",
  "new zealand",
  "argentina",
  "chile",
  "south africa",
  "brazil",
  "uruguay",
  "paraguay",
  "peru",
  "bolivia",
  "ecuador",
  "indonesia",
  "madagascar",
  "mozambique",
  "zimbabwe",
  "botswana",
  "namibia",
  "angola",
  "zambia",
  "malawi",
  "tanzania",
  "kenya",
  "papua new guinea",
  "fiji",
  "samoa",
  "tonga",
  "vanuatu",
  "sydney",
  "melbourne",
  "brisbane",
  "perth",
  "adelaide",
  "auckland",
  "wellington",
  "christchurch",
  "buenos aires",
  "santiago",
  "cape town",
  "johannesburg",
  "sao paulo",
  "rio de janeiro",
  "lima",
  "bogota",
];

const isGrowthIntent = (value: unknown): value is GrowthIntent =>
  GROWTH_INTENTS.includes(value as GrowthIntent);

/** The stored intent; profiles from before it existed carry the older cadence and bias. */
export function growthIntentOf(row: {
  growth_intent?: unknown;
  care_cadence?: unknown;
  growth_bias?: unknown;
}): GrowthIntent {
  if (row.growth_intent != null)
    return isGrowthIntent(row.growth_intent) ? row.growth_intent : "maintain";
  if (row.growth_bias === "vigor" || row.growth_bias === "bloom") return "promote";
  if (row.care_cadence === "hands-on") return "promote";
  if (row.care_cadence === "hands-off") return "slow";
  return "maintain";
}

export function hemisphereOf(latitude: number | null, location: string | null): Hemisphere {
  if (latitude !== null) return latitude < 0 ? "southern" : "northern";
  const place = (location ?? "").trim().toLowerCase();
  return SOUTHERN_PLACES.some((name) => place.includes(name)) ? "southern" : "northern";
}
