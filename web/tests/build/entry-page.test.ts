// @vitest-environment node
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { JSDOM } from "jsdom";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

const webDir = new URL("../../", import.meta.url).pathname;
const outDir = mkdtempSync(join(tmpdir(), "fernholt-web-build-"));

function page(path: string): Document {
  return new JSDOM(readFileSync(join(outDir, path), "utf8")).window.document;
}

function htmlFiles(dir: string): string[] {
  return readdirSync(dir, { recursive: true, encoding: "utf8" }).filter((file) =>
    file.endsWith(".html"),
  );
}

function asset(pattern: RegExp): string {
  const matches = readdirSync(join(outDir, "assets")).filter((file) => pattern.test(file));
  expect(matches, `one asset matching ${pattern}`).toHaveLength(1);
  return readFileSync(join(outDir, "assets", matches[0]!), "utf8");
}

beforeAll(async () => {
  await build({
    root: webDir,
    configFile: join(webDir, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir, emptyOutDir: true },
  });
}, 120_000);

afterAll(() => rmSync(outDir, { recursive: true, force: true }));

describe("the built entry page", () => {
  it("runs the theme boot script blocking in the head, after the metas it rewrites", () => {
    const head = page("index.html").head;
    const scripts = [...head.querySelectorAll("script")];
    expect(scripts.map((script) => script.outerHTML)).toEqual([
      '<script src="/theme-boot.js"></script>',
    ]);
    const boot = scripts[0]!;
    const metas = [...head.querySelectorAll('meta[name="color-scheme"], meta[name="theme-color"]')];
    expect(metas.map((meta) => [meta.getAttribute("content"), meta.getAttribute("media")])).toEqual(
      [
        ["light dark", null],
        ["#f9fafb", "(prefers-color-scheme: light)"],
        ["#070d0c", "(prefers-color-scheme: dark)"],
      ],
    );
    for (const meta of metas) {
      expect(meta.compareDocumentPosition(boot) & meta.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    }
    expect(head.querySelector('link[rel="modulepreload"]')).toBeNull();
  });

  it("ends the body with the root element, then the runtime, shared chunk and main bundle", () => {
    const body = page("index.html").body;
    const children = [...body.children];
    expect(children.map((element) => element.tagName)).toEqual([
      "DIV",
      "SCRIPT",
      "SCRIPT",
      "SCRIPT",
    ]);
    expect(children[0]!.id).toBe("root");
    const scripts = children.slice(1);
    scripts.forEach((script) => expect(script.getAttribute("type")).toBe("module"));
    expect(scripts.map((script) => script.getAttribute("src"))).toEqual([
      expect.stringMatching(/^\/assets\/runtime-[\w-]+\.js$/),
      expect.stringMatching(/^\/assets\/vendor-[\w-]+\.js$/),
      expect.stringMatching(/^\/assets\/index-[\w-]+\.js$/),
    ]);
  });

  it("has no inline script in any page", () => {
    const pages = htmlFiles(outDir);
    expect(pages.sort()).toEqual(["auth/desktop-callback.html", "index.html"]);
    for (const path of pages) {
      for (const script of page(path).querySelectorAll("script")) {
        expect(script.getAttribute("src"), path).toBeTruthy();
        expect(script.textContent, path).toBe("");
      }
    }
  });

  it("gives the desktop sign-in's return page one script of its own at a fixed address", () => {
    const scripts = [...page("auth/desktop-callback.html").querySelectorAll("script")];
    expect(scripts.map((script) => script.getAttribute("src"))).toEqual([
      "/auth/desktop-callback.js",
    ]);
    const script = readFileSync(join(outDir, "auth/desktop-callback.js"), "utf8");
    expect(script).not.toMatch(/\bimport\b/);
  });

  it("keeps React in the shared chunk and the desktop bridge in a chunk of its own", () => {
    const main = asset(/^index-[\w-]+\.js$/);
    const vendor = asset(/^vendor-[\w-]+\.js$/);
    const bridge = asset(/^bridge-[\w-]+\.js$/);
    expect(vendor).toContain("react.transitional.element");
    expect(main).not.toContain("react.transitional.element");
    expect(bridge).toContain("not running inside the desktop shell");
    expect(main).not.toContain("not running inside the desktop shell");
    // Loaded on demand from whichever entry script holds its loader (the
    // frame and the sign-in code share it, so it sits in the shared chunk).
    expect(`${vendor}\n${main}`).toMatch(/import\(`\.\/bridge-[\w-]+\.js`\)/);
  });

  it("copies the public files unchanged", () => {
    expect(readFileSync(join(outDir, "theme-boot.js"), "utf8")).toBe(
      readFileSync(join(webDir, "public/theme-boot.js"), "utf8"),
    );
  });
});
