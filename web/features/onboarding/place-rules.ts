import type { GeocodedPlace } from "@core/places/geocoding";
import { unitsForCountry } from "@core/places/geocoding";
import { isTouched, type OnboardingData } from "./wizard-data";

/** A found place fixes the coordinates and proposes units and seasonal care, unless chosen. */
export function withFoundPlace(data: OnboardingData, place: GeocodedPlace): OnboardingData {
  const next = { ...data, latitude: place.latitude, longitude: place.longitude };
  if (place.countryCode && !isTouched(data, "units"))
    next.units = unitsForCountry(place.countryCode);
  if (!isTouched(data, "seasonalCare")) next.seasonalCareEnabled = true;
  return next;
}

/** Every edit of the text makes the old coordinates meaningless. */
export function withLocationText(data: OnboardingData, location: string): OnboardingData {
  return { ...data, location, latitude: null, longitude: null };
}

export type Hemisphere = "none" | "northern" | "southern";

export function hemisphereOf(latitude: number | null): Hemisphere {
  if (latitude === null) return "none";
  return latitude >= 0 ? "northern" : "southern";
}
