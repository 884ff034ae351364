/** The part of config/settings.json that the page build carries. */
export interface PageSettings {
  version: string;
  backend: {
    url: string;
    anonKey: string;
    canonicalOrigin: string;
    projectRef: string;
  };
  weather: {
    forecastUrl: string;
    geocodingUrl: string;
  };
  site: string;
  releaseManifestUrl: string;
  supportEmail: string;
}
