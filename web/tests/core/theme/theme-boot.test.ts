// @vitest-environment node
import { readFileSync } from "node:fs";
import { JSDOM, requestInterceptor, VirtualConsole } from "jsdom";
import { describe, expect, it } from "vitest";
import { installSystemScheme } from "../../support/system-scheme";

const webDir = new URL("../../../", import.meta.url);
const entryPage = readFileSync(new URL("index.html", webDir), "utf8");
const bootScript = readFileSync(new URL("public/theme-boot.js", webDir), "utf8");

type Storage = { stored: string | null } | "getItem throws" | "storage throws";

interface Boot {
  storage: Storage;
  systemDark: boolean | "no matchMedia";
}

/** Loads the real entry page, letting it fetch and run the boot script as a browser would. */
async function boot({ storage, systemDark }: Boot): Promise<Document> {
  const scriptErrors: unknown[] = [];
  const virtualConsole = new VirtualConsole();
  virtualConsole.on("jsdomError", (error) => scriptErrors.push(error));
  const dom = new JSDOM(entryPage, {
    url: "http://fernholt.test/",
    runScripts: "dangerously",
    virtualConsole,
    resources: {
      interceptors: [
        requestInterceptor((request) =>
          new URL(request.url).pathname === "/theme-boot.js"
            ? new Response(bootScript, {
                headers: { "content-type": "text/javascript" },
              })
            : new Response("", { status: 404 }),
        ),
      ],
    },
    beforeParse(window) {
      if (systemDark !== "no matchMedia") {
        installSystemScheme(window, systemDark);
      }
      if (storage === "storage throws") {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new window.DOMException("denied", "SecurityError");
          },
        });
      } else if (storage === "getItem throws") {
        window.Storage.prototype.getItem = () => {
          throw new window.DOMException("denied", "SecurityError");
        };
      } else if (storage.stored !== null) {
        window.localStorage.setItem("fh.theme.preference", storage.stored);
      }
    },
  });
  await new Promise((resolve) => dom.window.addEventListener("load", resolve));
  expect(scriptErrors).toEqual([]);
  return dom.window.document;
}

function themeColors(document: Document): string[] {
  return [...document.querySelectorAll('meta[name="theme-color"]')].map(
    (meta) => meta.getAttribute("content") ?? "",
  );
}

const stored = (value: string | null): Storage => ({ stored: value });

describe("theme-boot.js on the entry page", () => {
  it.each<[string, "light" | "dark", Boot]>([
    ["stored dark, system light", "dark", { storage: stored("dark"), systemDark: false }],
    ["stored light, system dark", "light", { storage: stored("light"), systemDark: true }],
    ["stored system, system dark", "dark", { storage: stored("system"), systemDark: true }],
    ["stored system, system light", "light", { storage: stored("system"), systemDark: false }],
    ["nothing stored, system dark", "dark", { storage: stored(null), systemDark: true }],
    ["nothing stored, system light", "light", { storage: stored(null), systemDark: false }],
    ["unknown value, system dark", "dark", { storage: stored("blue"), systemDark: true }],
    ["unknown value, system light", "light", { storage: stored("blue"), systemDark: false }],
    ["getItem throws, system dark", "dark", { storage: "getItem throws", systemDark: true }],
    ["getItem throws, system light", "light", { storage: "getItem throws", systemDark: false }],
    ["storage throws, system dark", "dark", { storage: "storage throws", systemDark: true }],
    [
      "stored dark, no matchMedia",
      "dark",
      { storage: stored("dark"), systemDark: "no matchMedia" },
    ],
    [
      "stored light, no matchMedia",
      "light",
      { storage: stored("light"), systemDark: "no matchMedia" },
    ],
  ])("%s → %s", async (_, theme, setup) => {
    const document = await boot(setup);
    const root = document.documentElement;
    expect(root.getAttribute("data-theme")).toBe(theme);
    expect(root.style.colorScheme).toBe(theme);
    const colour = theme === "dark" ? "#070d0c" : "#f9fafb";
    expect(themeColors(document)).toEqual([colour, colour]);
  });

  it("leaves the system default in place when the system scheme cannot be asked", async () => {
    const document = await boot({
      storage: stored("system"),
      systemDark: "no matchMedia",
    });
    const root = document.documentElement;
    expect(root.hasAttribute("data-theme")).toBe(false);
    expect(root.style.colorScheme).toBe("");
    expect(themeColors(document)).toEqual(["#f9fafb", "#070d0c"]);
  });
});
