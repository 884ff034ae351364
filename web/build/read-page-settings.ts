import { readFileSync } from "node:fs";
import type { PageSettings } from "../core/config/page-settings";

type Json = unknown;

function field(source: Json, path: string): string {
  let value: Json = source;
  for (const key of path.split(".")) {
    value =
      typeof value === "object" && value !== null
        ? (value as Record<string, Json>)[key]
        : undefined;
  }
  if (typeof value !== "string" || value.length === 0) {
    throw new Error(`settings: "${path}" must be a non-empty string`);
  }
  return value;
}

function absoluteUrl(source: Json, path: string): string {
  const value = field(source, path);
  if (!URL.canParse(value)) {
    throw new Error(`settings: "${path}" must be an absolute URL`);
  }
  return value;
}

/** Reads and checks the settings file; a missing or malformed field stops the build. */
export function readPageSettings(file: string): PageSettings {
  const source: Json = JSON.parse(readFileSync(file, "utf8"));
  return {
    version: field(source, "version"),
    backend: {
      url: absoluteUrl(source, "backend.url"),
      anonKey: field(source, "backend.anonKey"),
      canonicalOrigin: absoluteUrl(source, "backend.canonicalOrigin"),
      projectRef: field(source, "backend.projectRef"),
    },
    weather: {
      forecastUrl: absoluteUrl(source, "weather.forecastUrl"),
      geocodingUrl: absoluteUrl(source, "weather.geocodingUrl"),
    },
    site: absoluteUrl(source, "site"),
    releaseManifestUrl: absoluteUrl(source, "releaseManifestUrl"),
    supportEmail: field(source, "supportEmail"),
  };
}
