import type { PageSettings } from "./page-settings";

// Injected by vite.config.ts from config/settings.json, the one settings file
// shared with the shell, so the page and the shell's policy never disagree.
declare const __FERNHOLT_SETTINGS__: PageSettings;

const settings = __FERNHOLT_SETTINGS__;

function withoutTrailingSlash(address: string): string {
  return address.replace(/\/+$/, "");
}

export const SUPABASE_URL = withoutTrailingSlash(settings.backend.url);
export const SUPABASE_ANON_KEY = settings.backend.anonKey;
export const CANONICAL_SUPABASE_ORIGIN = withoutTrailingSlash(settings.backend.canonicalOrigin);
export const AUTH_STORAGE_KEY = `sb-${settings.backend.projectRef}-auth-token`;
export const WEATHER_FORECAST_URL = settings.weather.forecastUrl;
export const GEOCODING_URL = settings.weather.geocodingUrl;
export const SITE_URL = withoutTrailingSlash(settings.site);
export const DESKTOP_OAUTH_RETURN_URL = `${SITE_URL}/auth/desktop-callback`;
// Derived from the manifest address so that the host the shell downloads the
// manifest from and the host the page accepts artefacts from are one value.
export const ARTIFACT_HOST = new URL(settings.releaseManifestUrl).hostname.toLowerCase();
export const SUPPORT_EMAIL = settings.supportEmail;
export const APP_VERSION = settings.version;
