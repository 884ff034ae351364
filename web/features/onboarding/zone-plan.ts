import { catalogueEntry, isLightLevel, type Facing } from "./catalogues";
import type { OnboardingData } from "./wizard-data";

export type ZoneType = "indoor" | "outdoor";

export interface WantedZone {
  name: string;
  name_key: string;
  type: ZoneType;
  light_level: string | null;
  facing: Facing | null;
}

export interface ExistingZone {
  id: string;
  name: string;
  name_key: string | null;
  type: string;
  light_level: string | null;
  facing: string | null;
}

export interface ZoneUpdate {
  id: string;
  patch: { light_level?: string | null; facing?: string | null };
}

export interface ZonePlan {
  inserts: WantedZone[];
  updates: ZoneUpdate[];
}

export function wantedZones(data: OnboardingData): WantedZone[] {
  const named = (key: string) => catalogueEntry(key)?.name ?? key;
  const indoor = data.indoorZones.map((key): WantedZone => {
    const light = data.lightByZone[key];
    return {
      name: named(key),
      name_key: key,
      type: "indoor",
      light_level: isLightLevel(light) ? light : null,
      facing: data.facingByZone[key] ?? null,
    };
  });
  const outdoor = data.outdoorZones.map((key): WantedZone => ({
    name: named(key),
    name_key: key,
    type: "outdoor",
    light_level: null,
    facing: null,
  }));
  return [...indoor, ...outdoor];
}

function matches(existing: ExistingZone, wanted: WantedZone): boolean {
  if (existing.type !== wanted.type) return false;
  return existing.name_key ? existing.name_key === wanted.name_key : existing.name === wanted.name;
}

/**
 * What to write so the user's places hold the wanted ones: missing places are
 * added, matching ones get the chosen light and facing; nothing is removed or
 * renamed, so a second run adds nothing twice.
 */
export function planZones(
  wanted: readonly WantedZone[],
  existing: readonly ExistingZone[],
): ZonePlan {
  const plan: ZonePlan = { inserts: [], updates: [] };
  for (const zone of wanted) {
    const found = existing.filter((row) => matches(row, zone));
    if (found.length === 0) {
      plan.inserts.push(zone);
      continue;
    }
    for (const row of found) {
      const patch: ZoneUpdate["patch"] = {};
      if ((row.light_level ?? null) !== zone.light_level) patch.light_level = zone.light_level;
      if ((row.facing ?? null) !== zone.facing) patch.facing = zone.facing;
      if (Object.keys(patch).length > 0) plan.updates.push({ id: row.id, patch });
    }
  }
  return plan;
}
