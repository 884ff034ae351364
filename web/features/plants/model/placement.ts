import { placeNameKey, type Zone, type ZonePlacement } from "@features/places";
import { section, text, type Doc } from "./coerce";

/** The zone a specimen's location text names: the exact name first, then loosely. */
export function findRoomByName(
  name: string | null | undefined,
  zones: readonly Zone[],
): Zone | null {
  if (!name) return null;
  const exact = zones.find((zone) => zone.name === name);
  if (exact) return exact;
  const key = placeNameKey(name);
  return zones.find((zone) => placeNameKey(zone.name) === key) ?? null;
}

export interface SpecimenPlacement {
  placement: ZonePlacement | null;
  locationId: string | null;
  room: Zone | null;
}

const asPlacement = (value: unknown): ZonePlacement | null =>
  value === "indoor" || value === "outdoor" ? value : null;

/** Where a specimen stands: its zone by name, else what its last edit recorded. */
export function resolveSpecimenPlacement(dna: Doc, zones: readonly Zone[]): SpecimenPlacement {
  const placement = asPlacement(dna.placement_type);
  const locationId = text(dna.location_id);
  const name =
    text(section(dna, "inception_env")?.location_context) ??
    text(section(dna, "Inception")?.location);
  if (!name) return { placement, locationId, room: null };
  const room = findRoomByName(name, zones);
  if (!room) return { placement, locationId: null, room: null };
  return { placement: asPlacement(room.type) ?? placement, locationId: room.id, room };
}
