// The page built for the end-to-end suites. The page carries its backend address from the build
// (config/settings.json names 127.0.0.1:54321, where a developer's own backend may be running),
// so these suites build it once more with the address of a free port the test backend will
// take. The build is kept beside the other build output and reused while neither the page's
// sources nor the settings have changed and its port is still free.
import { createHash } from "node:crypto";
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join, relative, resolve } from "node:path";
import { pathToFileURL } from "node:url";

export const repositoryRoot = resolve(import.meta.dirname, "../../..");
const webDir = join(repositoryRoot, "web");
const buildDir = resolve(repositoryRoot, process.env.FERNHOLT_BUILD_DIR ?? "build");
export const pageBuildDir = join(buildDir, "e2e-page");
const stampFile = join(pageBuildDir, ".e2e-stamp.json");

const SOURCE_DIRS = ["app", "core", "features", "frame", "locales", "public", "build"];
const SOURCE_FILES = [
  "index.html",
  "main.tsx",
  "vite.config.ts",
  "tsconfig.json",
  "package-lock.json",
];

function sourceFiles() {
  const files = SOURCE_FILES.map((file) => join(webDir, file));
  for (const dir of SOURCE_DIRS) {
    const root = join(webDir, dir);
    if (!existsSync(root)) continue;
    for (const entry of readdirSync(root, { recursive: true, withFileTypes: true })) {
      if (entry.isFile()) files.push(join(entry.parentPath, entry.name));
    }
  }
  files.push(join(repositoryRoot, "config/settings.json"));
  return files.filter((file) => existsSync(file)).sort();
}

function sourceDigest() {
  const hash = createHash("sha256");
  for (const file of sourceFiles()) {
    hash.update(relative(repositoryRoot, file)).update("\0").update(readFileSync(file));
  }
  return hash.digest("hex");
}

export function portIsFree(port) {
  return new Promise((resolvePort) => {
    const probe = createServer();
    probe.once("error", () => resolvePort(false));
    probe.listen(port, "127.0.0.1", () => probe.close(() => resolvePort(true)));
  });
}

function freePort() {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

async function buildPage(backendOrigin, geocodingUrl) {
  const vite = await import(pathToFileURL(join(webDir, "node_modules/vite/dist/node/index.js")));
  const configFile = join(webDir, "vite.config.ts");
  const loaded = await vite.loadConfigFromFile(
    { command: "build", mode: "production" },
    configFile,
  );
  const settings = JSON.parse(loaded.config.define.__FERNHOLT_SETTINGS__);
  settings.backend.url = backendOrigin;
  settings.backend.canonicalOrigin = backendOrigin;
  // The place search goes to a fixture on loopback, never to the public service.
  settings.weather.geocodingUrl = geocodingUrl;
  await vite.build({
    root: webDir,
    configFile,
    logLevel: "warn",
    define: { __FERNHOLT_SETTINGS__: JSON.stringify(settings) },
    build: { outDir: pageBuildDir, emptyOutDir: true },
  });
}

// Resolves to {dir, backendPort, backendOrigin, geocodingPort, geocodingUrl}; builds only when
// the kept build cannot serve.
export async function ensurePageBuild() {
  const digest = sourceDigest();
  if (existsSync(stampFile)) {
    const stamp = JSON.parse(readFileSync(stampFile, "utf8"));
    if (
      stamp.digest === digest &&
      stamp.geocodingPort &&
      (await portIsFree(stamp.backendPort)) &&
      (await portIsFree(stamp.geocodingPort))
    ) {
      return { dir: pageBuildDir, ...stamp };
    }
  }
  const backendPort = await freePort();
  const backendOrigin = `http://127.0.0.1:${backendPort}`;
  const geocodingPort = await freePort();
  const geocodingUrl = `http://127.0.0.1:${geocodingPort}/v1/search`;
  await buildPage(backendOrigin, geocodingUrl);
  const stamp = { digest, backendPort, backendOrigin, geocodingPort, geocodingUrl };
  writeFileSync(stampFile, JSON.stringify(stamp));
  return { dir: pageBuildDir, ...stamp };
}
