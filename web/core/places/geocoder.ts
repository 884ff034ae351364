import { GEOCODING_URL } from "@core/config/settings";
import { createGeocoder } from "./geocoding";

/** The page's one geocoder, so identical questions in flight are asked once. */
export const geocoder = createGeocoder(GEOCODING_URL);
