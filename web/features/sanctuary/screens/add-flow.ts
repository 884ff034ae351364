import type { Zone } from "@features/places";
import { growHref } from "@features/propagation";

/** The zone of the last photo taken to add a plant; written where photos are uploaded. */
export const LAST_ZONE_KEY = "fh.capture.lastZoneId";

export const ZONES_SETUP_HREF = "/guardian?section=places";

export function lastZoneId(): string | null {
  try {
    return window.localStorage.getItem(LAST_ZONE_KEY);
  } catch {
    return null;
  }
}

/**
 * Where adding goes once the zone is known. Identifying the plant from a photo belongs here; until
 * it exists, the plant is described by hand in the grow wizard, already placed in that zone.
 */
export function afterZoneChosen(zone: Zone): string {
  return growHref({ type: "owned", location: zone.name });
}
