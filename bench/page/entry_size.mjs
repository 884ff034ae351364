// The page's entry-size benchmark: builds the page with a manifest into a temporary folder and
// reports what the entry page loads before its first render (its module scripts and every chunk
// they import statically, never the chunks loaded on demand), each file raw, gzip -9 and Brotli
// (quality 11, as the shell embeds it), against the 200 KB budget of compressed script. The
// landing route's own chunks (loaded right after, while the first render shows the brand
// loader) are reported beside it. Writes bench/results/page-<time>.json.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const BUDGET_BYTES = 200 * 1024;
const LANDING_ROUTE_FILES = ["app/(tabs)/_layout.tsx", "app/(tabs)/index.tsx"];

const vite = await import(pathToFileURL(join(webDir, "node_modules/vite/dist/node/index.js")));
const outDir = mkdtempSync(join(tmpdir(), "fh-bench-page-"));

function sizes(file) {
  const bytes = readFileSync(join(outDir, file));
  return {
    file,
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
    }).length,
  };
}

function staticClosure(manifest, keys) {
  const files = [];
  const visit = (key) => {
    const chunk = manifest[key];
    if (!chunk || files.includes(chunk.file)) return;
    files.push(chunk.file);
    chunk.imports?.forEach(visit);
  };
  keys.forEach(visit);
  return files;
}

const total = (rows, field) => rows.reduce((sum, row) => sum + row[field], 0);

try {
  await vite.build({
    root: webDir,
    configFile: join(webDir, "vite.config.ts"),
    logLevel: "warn",
    build: { outDir, emptyOutDir: true, manifest: true },
  });
  const manifest = JSON.parse(readFileSync(join(outDir, ".vite/manifest.json"), "utf8"));
  const html = readFileSync(join(outDir, "index.html"), "utf8");
  const entryScripts = [...html.matchAll(/<script type="module"[^>]*src="\/([^"]+)"/g)].map(
    (match) => match[1],
  );
  const entryKeys = Object.keys(manifest).filter((key) => manifest[key].isEntry);
  const entry = staticClosure(manifest, entryKeys);
  for (const script of entryScripts) if (!entry.includes(script)) entry.push(script);
  const entryRows = entry.map(sizes);
  const landing = staticClosure(manifest, LANDING_ROUTE_FILES).filter(
    (file) => !entry.includes(file),
  );
  const landingRows = landing.map(sizes);

  const commit = execFileSync("git", ["rev-parse", "--short", "HEAD"], { cwd: root })
    .toString()
    .trim();
  const dirty = execFileSync("git", ["status", "--porcelain", "web"], { cwd: root }).length > 0;
  const report = {
    date: new Date().toISOString(),
    commit: dirty ? `${commit}+changes` : commit,
    command: "bench/page/run.sh",
    budgetBytes: BUDGET_BYTES,
    entryScripts,
    beforeFirstRender: {
      files: entryRows,
      raw: total(entryRows, "raw"),
      gzip: total(entryRows, "gzip"),
      brotli: total(entryRows, "brotli"),
    },
    landingRoute: {
      files: landingRows,
      raw: total(landingRows, "raw"),
      gzip: total(landingRows, "gzip"),
      brotli: total(landingRows, "brotli"),
    },
  };

  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  console.log("Script loaded before the first render (entry page):");
  for (const row of entryRows) {
    console.log(
      `  ${row.file.padEnd(40)} ${kb(row.raw).padStart(10)} raw ${kb(row.gzip).padStart(10)} gzip ${kb(row.brotli).padStart(10)} brotli`,
    );
  }
  const worst = Math.max(report.beforeFirstRender.gzip, report.beforeFirstRender.brotli);
  console.log(
    `  total: ${kb(report.beforeFirstRender.gzip)} gzip, ${kb(report.beforeFirstRender.brotli)} brotli` +
      ` of ${kb(BUDGET_BYTES)} (${((100 * worst) / BUDGET_BYTES).toFixed(0)} % of the budget, gzip or brotli whichever is larger)`,
  );
  console.log(
    `Landing route's own chunks, loaded after the first render: ${kb(report.landingRoute.gzip)} gzip, ${kb(report.landingRoute.brotli)} brotli`,
  );

  const results = join(root, "bench/results");
  mkdirSync(results, { recursive: true });
  const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  const file = join(results, `page-${stamp}.json`);
  writeFileSync(file, `${JSON.stringify(report, null, 2)}\n`);
  console.log(`written ${file}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
