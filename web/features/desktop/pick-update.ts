import { compareVersions } from "./compare-versions";
import type { Release } from "./manifest";
import type { DesktopPlatform } from "./platform";

export interface UpdateOffer {
  version: string;
  url: string;
  bytes: number;
}

/** The newest release for this platform when it is newer than the installed one. */
export function pickUpdate(
  releases: readonly Release[],
  installedVersion: string | null,
  platform: DesktopPlatform,
): UpdateOffer | null {
  let best: UpdateOffer | null = null;
  for (const release of releases) {
    const artifact = release.artifacts.find((candidate) => candidate.platform === platform);
    if (!artifact) continue;
    // Only a strictly newer version replaces the best, so among equals the first listed wins.
    if (best === null || (compareVersions(release.version, best.version) ?? 0) > 0) {
      best = { version: release.version, url: artifact.url, bytes: artifact.bytes };
    }
  }
  if (!best) return null;
  const installed = compareVersions(installedVersion, best.version);
  return installed !== null && installed < 0 ? best : null;
}

/** Whether any release carries a build for this platform at all. */
export function hasBuildFor(releases: readonly Release[], platform: DesktopPlatform): boolean {
  return releases.some((release) => release.artifacts.some((a) => a.platform === platform));
}
