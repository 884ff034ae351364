// The release manifest as the update check reads it: whatever the downloads host serves, or
// whoever stands between it and the user. The page's own modules are bundled for Node, then fed
// generated documents (manifest-shaped, with hostile addresses and versions) and mutated texts of
// real ones for the given number of seconds. Whatever comes in, nothing throws, every artifact
// taken is an https address on the downloads host, and an offered update is newer than the
// installed version.
// Usage: node tests/fuzz/page/release_manifest.mjs [seconds, default 10]
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { bundleForNode } from "../../../bench/page/bundle_for_node.mjs";

const seconds = Number(process.argv[2] ?? 10);
const webDir = resolve(import.meta.dirname, "../../../web");
const workDir = mkdtempSync(join(tmpdir(), "fh-fuzz-manifest-"));
const settings = readFileSync(join(webDir, "../config/settings.json"), "utf8");
const update = await bundleForNode({
  webDir,
  workDir,
  name: "release-manifest",
  define: { __FERNHOLT_SETTINGS__: settings },
  exports: [
    'export { parseManifest } from "@features/desktop/manifest";',
    'export { pickUpdate } from "@features/desktop/pick-update";',
    'export { compareVersions, versionParts } from "@features/desktop/compare-versions";',
    'export { DESKTOP_PLATFORMS } from "@features/desktop/platform";',
    'export { ARTIFACT_HOST } from "@core/config/settings";',
  ],
});
rmSync(workDir, { recursive: true, force: true });

const host = update.ARTIFACT_HOST;
const platforms = [...update.DESKTOP_PLATFORMS, "linux", "Linux-x64", "", "__proto__"];

// Deterministic per run number, so a failure can be replayed from its seed.
function random(seed) {
  let state = seed >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 4_294_967_296;
  };
}

const VERSIONS = [
  "5.1.630",
  " 5.1.630 ",
  "5.1.630\n",
  "05.01.0630",
  "5.1",
  "5.1.630.1",
  "v5.1.630",
  "-1.0.0",
  "99999999999999999999999999.0.0",
  "5.1.630-beta",
  "١.٢.٣",
  "0.0.0",
  "",
  "5..1",
  "5.1.6e2",
];
const URLS = [
  `https://${host}/fernholt-5.1.630.AppImage`,
  `https://${host.toUpperCase()}/a`,
  `http://${host}/a`,
  `https://${host}.evil.example/a`,
  `https://${host}@evil.example/a`,
  `https://user:pw@${host}/a`,
  `https://evil.example/${host}`,
  `https://evil.example\\@${host}/`,
  `https://${host}:8443/a`,
  `https://${host}./a`,
  `javascript:alert(1)//${host}`,
  `//${host}/a`,
  `https://${host}%2eevil.example/a`,
  `data:text/html,${host}`,
  "not a url",
  "",
];
const WORDS = ["releases", "version", "artifacts", "platform", "url", "bytes", "__proto__"];

function value(next, depth = 0) {
  const roll = next();
  if (depth > 4 || roll < 0.1)
    return [null, true, false, 0, -1, 1e308, NaN][Math.floor(next() * 7)];
  if (roll < 0.25) return VERSIONS[Math.floor(next() * VERSIONS.length)];
  if (roll < 0.4) return URLS[Math.floor(next() * URLS.length)];
  if (roll < 0.5) return platforms[Math.floor(next() * platforms.length)];
  if (roll < 0.65)
    return Array.from({ length: Math.floor(next() * 4) }, () => value(next, depth + 1));
  const object = {};
  for (let i = Math.floor(next() * 4); i > 0; i -= 1) {
    object[WORDS[Math.floor(next() * WORDS.length)]] = value(next, depth + 1);
  }
  return object;
}

// Mostly well-formed manifests with one or two fields gone wrong, the shape an attacker or a
// broken upload would actually serve.
function manifest(next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  const artifact = () =>
    next() < 0.2
      ? value(next, 2)
      : { platform: pick(platforms), url: pick(URLS), bytes: value(next, 4) };
  const release = () =>
    next() < 0.2
      ? value(next, 1)
      : {
          version: next() < 0.8 ? pick(VERSIONS) : value(next, 3),
          artifacts: Array.from({ length: Math.floor(next() * 3) }, artifact),
        };
  if (next() < 0.1) return value(next);
  return {
    releases:
      next() < 0.1 ? value(next, 1) : Array.from({ length: Math.floor(next() * 4) }, release),
  };
}

// A real document's text with a few bytes changed, kept when it still parses.
function mutated(next) {
  const chars = [...JSON.stringify(manifest(next))];
  for (let i = 1 + Math.floor(next() * 3); i > 0 && chars.length > 0; i -= 1) {
    const at = Math.floor(next() * chars.length);
    chars[at] = String.fromCharCode(Math.floor(next() * 128));
  }
  try {
    return JSON.parse(chars.join(""));
  } catch {
    return manifest(next);
  }
}

function check(document, installed, platform) {
  const releases = update.parseManifest(document);
  for (const release of releases) {
    if (!update.versionParts(release.version)) throw new Error(`kept version ${release.version}`);
    for (const artifact of release.artifacts) {
      const url = new URL(artifact.url);
      if (
        url.protocol !== "https:" ||
        url.hostname.toLowerCase() !== host ||
        url.username ||
        url.password
      ) {
        throw new Error(`kept address ${artifact.url}`);
      }
      if (!update.DESKTOP_PLATFORMS.includes(artifact.platform)) {
        throw new Error(`kept platform ${artifact.platform}`);
      }
      if (typeof artifact.bytes !== "number") throw new Error(`kept size ${artifact.bytes}`);
    }
  }
  const offer = update.pickUpdate(releases, installed, platform);
  if (offer && update.compareVersions(installed, offer.version) !== -1) {
    throw new Error(`offered ${offer.version} over ${installed}`);
  }
  const [a, b] = [releases[0]?.version, installed];
  const forward = update.compareVersions(a, b);
  const backward = update.compareVersions(b, a);
  if (
    (forward === null) !== (backward === null) ||
    (forward !== null && forward !== -backward && forward !== 0)
  ) {
    throw new Error(`compareVersions(${a}, ${b}) is not antisymmetric`);
  }
  return { kept: releases.length, offered: offer !== null };
}

const ends = performance.now() + seconds * 1000;
let runs = 0;
let kept = 0;
let offered = 0;
for (let seed = 1; performance.now() < ends; seed += 1) {
  const next = random(seed);
  const document = next() < 0.5 ? manifest(next) : mutated(next);
  const installed = next() < 0.9 ? VERSIONS[Math.floor(next() * VERSIONS.length)] : null;
  const platform = update.DESKTOP_PLATFORMS[Math.floor(next() * update.DESKTOP_PLATFORMS.length)];
  try {
    const outcome = check(document, installed, platform);
    kept += outcome.kept;
    offered += outcome.offered ? 1 : 0;
  } catch (error) {
    console.error(`seed ${seed}: ${error.stack}\ninput: ${JSON.stringify(document)}`);
    process.exit(1);
  }
  runs += 1;
}
// The accepting paths must be reached too, or the run proves little.
console.log(`releases kept: ${kept}, updates offered: ${offered}`);
console.log(`stat::number_of_executed_units: ${runs}`);
