import type { Units } from "@core/i18n/units";

export interface GeocodingResult {
  name?: unknown;
  country?: unknown;
  country_code?: unknown;
  admin1?: unknown;
  latitude?: unknown;
  longitude?: unknown;
  population?: unknown;
}

export interface GeocodedPlace {
  location: string;
  latitude: number;
  longitude: number;
  countryCode: string | null;
}

export type GeocodeOutcome =
  { kind: "found"; place: GeocodedPlace } | { kind: "not-found" } | { kind: "unreachable" };

const IMPERIAL_COUNTRIES = ["US", "LR", "MM"];

export function unitsForCountry(countryCode: string): Units {
  return IMPERIAL_COUNTRIES.includes(countryCode.toUpperCase()) ? "imperial" : "metric";
}

export function roundCoordinate(value: number): number {
  return Math.round(value * 100) / 100;
}

/** The name to search for and what follows the first comma, lower-cased. */
export function splitQuery(text: string): { name: string; qualifier: string } | null {
  const trimmed = text.trim();
  if (trimmed.length < 2) return null;
  const comma = trimmed.indexOf(",");
  if (comma < 0) return { name: trimmed, qualifier: "" };
  const name = trimmed.slice(0, comma).trim();
  if (name.length < 2) return null;
  return {
    name,
    qualifier: trimmed
      .slice(comma + 1)
      .trim()
      .toLowerCase(),
  };
}

const text = (value: unknown) => (typeof value === "string" ? value : "");
const isNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);

function matchesQualifier(result: GeocodingResult, qualifier: string): boolean {
  return [result.country, result.country_code, result.admin1].some((field) => {
    const value = text(field).toLowerCase();
    return value !== "" && (value.includes(qualifier) || qualifier.includes(value));
  });
}

/** The most populous result, among those the qualifier names when any do. */
export function chooseGeocodingResult(
  results: readonly GeocodingResult[],
  qualifier: string,
): GeocodingResult | null {
  const placed = results.filter(
    (result) => isNumber(result.latitude) && isNumber(result.longitude),
  );
  if (placed.length === 0) return null;
  const preferred = qualifier ? placed.filter((result) => matchesQualifier(result, qualifier)) : [];
  const pool = preferred.length > 0 ? preferred : placed;
  const population = (result: GeocodingResult) =>
    isNumber(result.population) ? result.population : 0;
  return pool.reduce((best, result) => (population(result) > population(best) ? result : best));
}

export function placeFrom(result: GeocodingResult, typed: string): GeocodedPlace {
  const location = [text(result.name), text(result.country)].filter(Boolean).join(", ");
  const code = text(result.country_code);
  return {
    location: location || typed,
    latitude: roundCoordinate(result.latitude as number),
    longitude: roundCoordinate(result.longitude as number),
    countryCode: code ? code.toUpperCase() : null,
  };
}

export function searchAddress(base: string, name: string, language: string): string {
  const url = new URL(base);
  url.searchParams.set("name", name);
  url.searchParams.set("count", "10");
  url.searchParams.set("language", (language || "en").slice(0, 2) || "en");
  url.searchParams.set("format", "json");
  return url.toString();
}

export type Fetch = (address: string) => Promise<Response>;

export interface Geocoder {
  geocode(text: string, language: string): Promise<GeocodeOutcome>;
}

/** Forward geocoding through the search service; the same question in flight is asked once. */
export function createGeocoder(
  base: string,
  fetchJson: Fetch = (address) => fetch(address),
): Geocoder {
  const inFlight = new Map<string, Promise<GeocodeOutcome>>();

  async function ask(typed: string, language: string): Promise<GeocodeOutcome> {
    const query = splitQuery(typed);
    if (!query) return { kind: "not-found" };
    let body: unknown;
    try {
      const response = await fetchJson(searchAddress(base, query.name, language));
      if (!response.ok) return { kind: "unreachable" };
      body = await response.json();
    } catch {
      return { kind: "unreachable" };
    }
    const results = (body as { results?: unknown } | null)?.results;
    const chosen = chooseGeocodingResult(Array.isArray(results) ? results : [], query.qualifier);
    return chosen
      ? { kind: "found", place: placeFrom(chosen, typed.trim()) }
      : { kind: "not-found" };
  }

  return {
    geocode(typed, language) {
      const key = `${language}\u0000${typed}`;
      let pending = inFlight.get(key);
      if (!pending) {
        pending = ask(typed, language).finally(() => inFlight.delete(key));
        inFlight.set(key, pending);
      }
      return pending;
    },
  };
}

/** A detected position, rounded to about a kilometre, and the text that names it. */
export function detectedPlace(latitude: number, longitude: number) {
  const lat = roundCoordinate(latitude);
  const lon = roundCoordinate(longitude);
  return { location: `${lat.toFixed(2)}, ${lon.toFixed(2)}`, latitude: lat, longitude: lon };
}
