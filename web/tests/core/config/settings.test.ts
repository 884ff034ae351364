// @vitest-environment node
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { readPageSettings } from "../../../build/read-page-settings";
import * as settings from "@core/config/settings";

const settingsFile = new URL("../../../../config/settings.json", import.meta.url);
const shipped = JSON.parse(readFileSync(settingsFile, "utf8"));

describe("page settings", () => {
  it("carry the values of the shared settings file", () => {
    expect(settings).toMatchObject({
      SUPABASE_URL: shipped.backend.url,
      SUPABASE_ANON_KEY: shipped.backend.anonKey,
      CANONICAL_SUPABASE_ORIGIN: shipped.backend.canonicalOrigin,
      WEATHER_FORECAST_URL: shipped.weather.forecastUrl,
      GEOCODING_URL: shipped.weather.geocodingUrl,
      SITE_URL: shipped.site,
      SUPPORT_EMAIL: shipped.supportEmail,
      APP_VERSION: shipped.version,
    });
  });

  it("derive the session key, return address and artefact host", () => {
    expect(settings.AUTH_STORAGE_KEY).toBe(`sb-${shipped.backend.projectRef}-auth-token`);
    expect(settings.DESKTOP_OAUTH_RETURN_URL).toBe(
      new URL("/auth/desktop-callback", shipped.site).href,
    );
    expect(settings.ARTIFACT_HOST).toBe(new URL(shipped.releaseManifestUrl).hostname);
  });
});

describe("readPageSettings", () => {
  const dir = mkdtempSync(join(tmpdir(), "fernholt-settings-"));
  afterAll(() => rmSync(dir, { recursive: true, force: true }));
  const withChange = (change: (copy: typeof shipped) => void): string => {
    const copy = structuredClone(shipped);
    change(copy);
    const file = join(dir, "settings.json");
    writeFileSync(file, JSON.stringify(copy));
    return file;
  };

  it.each<[string, (copy: typeof shipped) => void, string]>([
    [
      "a missing key",
      (c) => delete c.backend.anonKey,
      '"backend.anonKey" must be a non-empty string',
    ],
    ["an empty text", (c) => (c.supportEmail = ""), '"supportEmail" must be a non-empty string'],
    ["a number", (c) => (c.version = 5), '"version" must be a non-empty string'],
    [
      "a missing section",
      (c) => delete c.weather,
      '"weather.forecastUrl" must be a non-empty string',
    ],
    ["a relative address", (c) => (c.site = "/site"), '"site" must be an absolute URL'],
    [
      "a manifest address that is no URL",
      (c) => (c.releaseManifestUrl = "releases.json"),
      '"releaseManifestUrl" must be an absolute URL',
    ],
  ])("stops the build on %s", (_, change, message) => {
    expect(() => readPageSettings(withChange(change))).toThrow(message);
  });

  it("accepts the shipped file", () => {
    expect(readPageSettings(settingsFile.pathname).backend.projectRef).toBe(
      shipped.backend.projectRef,
    );
  });
});
