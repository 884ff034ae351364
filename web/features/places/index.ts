// What other features may use of the user's places: the zones, read only.
export { useLocations, fetchZones } from "./use-locations";
export {
  mapZoneRow,
  placeNameKey,
  type Zone,
  type ZoneFacing,
  type ZoneLightLevel,
  type ZonePlacement,
} from "./zone";
