import { getDict } from "./english";

const NOT_SPECIFIED = getDict("plants").units.notSpecified;

type Temperature = number | null | undefined;

export function cToF(c: number): number {
  return Math.round((9 * c) / 5 + 32);
}

export function fToC(f: number): number {
  return Math.round((5 * (f - 32)) / 9);
}

function isPresent(value: Temperature): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

/** Stored in Celsius; shown in Fahrenheit exactly when the units are "imperial". */
export function formatTemperature(
  c: Temperature,
  units: string | null | undefined,
  notSpecified = NOT_SPECIFIED,
): string {
  if (!isPresent(c)) return notSpecified;
  return units === "imperial" ? `${cToF(c)}°F` : `${c}°C`;
}

export function formatTemperatureRange(
  low: Temperature,
  high: Temperature,
  units: string | null | undefined,
  notSpecified = NOT_SPECIFIED,
): string {
  if (!isPresent(low) || !isPresent(high)) return notSpecified;
  return units === "imperial" ? `${cToF(low)}° - ${cToF(high)}°F` : `${low}° - ${high}°C`;
}
