import { ARTIFACT_HOST } from "@core/config/settings";
import { versionParts } from "./compare-versions";
import { DESKTOP_PLATFORMS, type DesktopPlatform } from "./platform";

export interface ReleaseArtifact {
  platform: DesktopPlatform;
  url: string;
  bytes: number;
}

export interface Release {
  /** As the manifest wrote it, surrounding blanks included. */
  version: string;
  artifacts: ReleaseArtifact[];
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function isPlatform(value: unknown): value is DesktopPlatform {
  return typeof value === "string" && (DESKTOP_PLATFORMS as readonly string[]).includes(value);
}

// Only an installer on the downloads host over TLS: the banner opens this address in the
// user's browser, so a manifest must not be able to point it anywhere else.
function isArtifactUrl(value: unknown, host: string): value is string {
  if (typeof value !== "string" || !URL.canParse(value)) return false;
  const url = new URL(value);
  return (
    url.protocol === "https:" &&
    url.username === "" &&
    url.password === "" &&
    url.hostname.toLowerCase() === host
  );
}

function parseArtifact(value: unknown, host: string): ReleaseArtifact | null {
  if (!isRecord(value) || !isPlatform(value.platform) || !isArtifactUrl(value.url, host)) {
    return null;
  }
  return {
    platform: value.platform,
    url: value.url,
    bytes: typeof value.bytes === "number" ? value.bytes : 0,
  };
}

function parseRelease(value: unknown, host: string): Release | null {
  if (!isRecord(value) || typeof value.version !== "string") return null;
  if (!versionParts(value.version) || !Array.isArray(value.artifacts)) return null;
  const artifacts = value.artifacts
    .map((artifact) => parseArtifact(artifact, host))
    .filter((artifact) => artifact !== null);
  return artifacts.length > 0 ? { version: value.version, artifacts } : null;
}

/** The usable releases of a parsed manifest document; anything malformed is left out. */
export function parseManifest(json: unknown, host: string = ARTIFACT_HOST): Release[] {
  if (!isRecord(json) || !Array.isArray(json.releases)) return [];
  return json.releases
    .map((release) => parseRelease(release, host))
    .filter((release) => release !== null);
}
