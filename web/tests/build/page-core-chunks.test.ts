// @vitest-environment node
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync } from "node:zlib";
import { build, type Manifest } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { LANGS } from "@core/i18n/langs";
import { REGISTERED_LOCALE_NAMESPACES } from "@core/i18n/namespaces";

const webDir = new URL("../../", import.meta.url).pathname;
const outDir = mkdtempSync(join(tmpdir(), "fernholt-page-core-"));
const ENTRY = "tests/build/page-core/index.html";
// What the entry page may load before its first render, compressed.
const ENTRY_SCRIPT_BUDGET_BYTES = 200 * 1024;

let manifest: Manifest;

const script = (file: string) => readFileSync(join(outDir, file), "utf8");

/** The entry's own chunk and every chunk it imports statically. */
function entryScripts(): string[] {
  const files: string[] = [];
  const visit = (key: string) => {
    const chunk = manifest[key]!;
    if (files.includes(chunk.file)) return;
    files.push(chunk.file);
    chunk.imports?.forEach(visit);
  };
  visit(ENTRY);
  return files;
}

beforeAll(async () => {
  await build({
    root: webDir,
    configFile: join(webDir, "vite.config.ts"),
    logLevel: "silent",
    build: {
      outDir,
      emptyOutDir: true,
      manifest: true,
      rolldownOptions: { input: join(webDir, ENTRY) },
    },
  });
  manifest = JSON.parse(readFileSync(join(outDir, ".vite/manifest.json"), "utf8"));
}, 120_000);

afterAll(() => rmSync(outDir, { recursive: true, force: true }));

describe("the page core's build", () => {
  it("puts each other language's table in a chunk of its own, loaded on demand", () => {
    const entry = entryScripts();
    const files = new Set<string>();
    for (const lang of LANGS.filter((code) => code !== "en")) {
      for (const namespace of REGISTERED_LOCALE_NAMESPACES[lang]) {
        const chunk = manifest[`locales/${lang}/${namespace}.ts`];
        expect(chunk?.isDynamicEntry, `${lang}/${namespace}`).toBe(true);
        expect(entry).not.toContain(chunk!.file);
        files.add(chunk!.file);
      }
    }
    expect(files.size).toBe(33);
    expect(script(manifest["locales/de/auth.ts"]!.file)).toContain("Anmelden");
  });

  it("compiles English into the entry and no other language", () => {
    const main = entryScripts().map(script).join("\n");
    expect(main).toContain("Couldn't reach the cloud");
    expect(main).toContain("Invalid email or password.");
    expect(main).not.toContain("Anmelden");
    expect(main).not.toContain("Se connecter");
  });

  it("keeps the entry's compressed script within budget", () => {
    const bytes = entryScripts()
      .map((file) => brotliCompressSync(readFileSync(join(outDir, file))).length)
      .reduce((sum, size) => sum + size, 0);
    expect(bytes).toBeLessThan(ENTRY_SCRIPT_BUDGET_BYTES);
  });
});
