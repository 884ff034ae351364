export interface CatalogueEntry {
  /** The English name, written to the backend as the place's name. */
  name: string;
  name_key: string;
}

export const INDOOR_LOCATIONS: readonly CatalogueEntry[] = [
  { name: "Living Room", name_key: "living_room" },
  { name: "Bedroom", name_key: "bedroom" },
  { name: "Kitchen", name_key: "kitchen" },
  { name: "Bathroom", name_key: "bathroom" },
  { name: "Office", name_key: "office" },
  { name: "Hallway", name_key: "hallway" },
  { name: "Dining Room", name_key: "dining_room" },
];

export const OUTDOOR_LOCATIONS: readonly CatalogueEntry[] = [
  { name: "Balcony", name_key: "balcony" },
  { name: "Garden", name_key: "garden" },
  { name: "Greenhouse", name_key: "greenhouse" },
  { name: "Terrace", name_key: "terrace" },
  { name: "Patio", name_key: "patio" },
  { name: "Front Porch", name_key: "front_porch" },
];

export const LIGHT_LEVELS = ["low", "medium", "high", "mixed"] as const;
export type LightLevel = (typeof LIGHT_LEVELS)[number];
/** A choice that is saved as no level at all. */
export const UNSURE_LIGHT = "unsure";
export type LightChoice = LightLevel | typeof UNSURE_LIGHT;

export const FACINGS = ["N", "NE", "E", "SE", "S", "SW", "W", "NW"] as const;
export type Facing = (typeof FACINGS)[number];

export const NAMING_STYLES = ["botanical", "playful", "hybrid"] as const;
export type NamingStyle = (typeof NAMING_STYLES)[number];
export const DEFAULT_NAMING_STYLE: NamingStyle = "hybrid";

export const DEFAULT_DELIVERY_TIME = "07:00";

/** Every half hour from 05:00 to 11:00. */
export const DELIVERY_TIMES: readonly string[] = Array.from({ length: 13 }, (_, at) => {
  const hour = 5 + Math.floor(at / 2);
  return `${String(hour).padStart(2, "0")}:${at % 2 === 0 ? "00" : "30"}`;
});

const ALL_LOCATIONS = [...INDOOR_LOCATIONS, ...OUTDOOR_LOCATIONS];

export function catalogueEntry(key: string): CatalogueEntry | undefined {
  return ALL_LOCATIONS.find((entry) => entry.name_key === key);
}

export function isLightLevel(value: unknown): value is LightLevel {
  return LIGHT_LEVELS.includes(value as LightLevel);
}
