export type ZonePlacement = "indoor" | "outdoor";
export type ZoneLightLevel = "low" | "medium" | "high" | "mixed";
export type ZoneFacing = "N" | "NE" | "E" | "SE" | "S" | "SW" | "W" | "NW";

/** One of the user's rooms or outdoor places. */
export interface Zone {
  id: string;
  name: string;
  /** The preset's key; null for a place the user named. */
  nameKey: string | null;
  type: ZonePlacement | null;
  lightLevel: ZoneLightLevel | null;
  facing: ZoneFacing | null;
}

/** A `user_locations` row as read. */
export interface ZoneRow {
  id: string;
  name?: unknown;
  name_key?: unknown;
  type?: unknown;
  light_level?: unknown;
  facing?: unknown;
}

/** Place names as people retype them: trimmed, in lower case. */
export const placeNameKey = (name: string) => name.trim().toLowerCase();

export const ZONE_COLUMNS = "id, name, name_key, type, light_level, facing";

const LIGHT_LEVELS: readonly ZoneLightLevel[] = ["low", "medium", "high", "mixed"];
const FACINGS: readonly ZoneFacing[] = ["N", "NE", "E", "SE", "S", "SW", "W", "NW"];

function oneOf<T extends string>(allowed: readonly T[], value: unknown): T | null {
  return allowed.find((entry) => entry === value) ?? null;
}

export function mapZoneRow(row: ZoneRow): Zone {
  return {
    id: row.id,
    name: typeof row.name === "string" ? row.name : "",
    nameKey: typeof row.name_key === "string" && row.name_key !== "" ? row.name_key : null,
    type: oneOf<ZonePlacement>(["indoor", "outdoor"], row.type),
    lightLevel: oneOf(LIGHT_LEVELS, row.light_level),
    facing: oneOf(FACINGS, row.facing),
  };
}
