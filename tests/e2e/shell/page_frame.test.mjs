// The page's frame inside the real shell: its theme sync answers a change of theme made on the
// page by setting the window's theme, and a signed-in page keeps the sidebar layout (never the
// bottom bar) at every width the window can take. The page in the shell carries the backend
// address of config/settings.json, so the real backend is started on exactly that port.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";

import { makeTempRoot, startBackend } from "../../conformance/lib/backend.mjs";
import { startDesktopSession } from "../lib/desktop_session.mjs";
import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { portIsFree } from "../lib/page_build.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import { mainWindowId, pageOrigin, repoRoot, shellBinary } from "../lib/shell.mjs";

const run = promisify(execFile);
const settings = JSON.parse(readFileSync(join(repoRoot, "config/settings.json"), "utf8"));
const backendPort = Number(new URL(settings.backend.url).port);

// The window's content may not be narrower than this; the screen is 1280 pixels wide.
const MINIMUM_WIDTH = 960;

async function waitUntilAsync(check, { timeout = 10000 } = {}) {
  const deadline = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error("condition not met in time");
    await sleep(100);
  }
}

describe("the page's frame in the shell", () => {
  let desktop, driver, page, backend, tempRoot;

  before(async () => {
    if (!(await portIsFree(backendPort))) {
      throw new Error(
        `port ${backendPort}, where the page in the shell expects its backend, is taken`,
      );
    }
    tempRoot = await makeTempRoot();
    backend = await startBackend({
      dataDir: join(tempRoot, "data"),
      // The shell's origin is among the origins the backend answers by default.
      args: ["--port", String(backendPort)],
    });
    desktop = await startDesktopSession();
    driver = await startDriver(desktop.env);
    page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
  });

  after(async () => {
    await page?.end();
    driver?.process.kill();
    await desktop?.stop();
    await backend?.stop();
  });

  async function themeVariant() {
    const { stdout } = await run(
      "xprop",
      ["-id", await mainWindowId(desktop.env), "_GTK_THEME_VARIANT"],
      { env: desktop.env },
    );
    return /"(\w*)"/.exec(stdout)?.[1] ?? "";
  }

  const click = (selector) =>
    page.execute("document.querySelector(arguments[0]).click()", selector);

  test("choosing a theme on the page sets the window's theme at once", async () => {
    await page.execute(`localStorage.setItem("fh.theme.preference", "dark")`);
    await page.navigate(`${pageOrigin}/legal`);
    await page.waitFor(`return document.querySelector('button[aria-label^="Theme: "]')`);
    await waitUntilAsync(async () => (await themeVariant()) === "dark");

    // The button's cycle: dark → system → light → dark, without leaving the page.
    const steps = [
      ["Theme: System", ""],
      ["Theme: Light", ""],
      ["Theme: Dark", "dark"],
    ];
    for (const [label, variant] of steps) {
      await click('button[aria-label^="Theme: "]');
      await page.waitFor(
        `return document.querySelector('button[aria-label^="Theme: "]')
           ?.getAttribute("aria-label") === arguments[0]`,
        {},
        label,
      );
      await waitUntilAsync(async () => (await themeVariant()) === variant);
    }
    await page.waitFor(
      "return getComputedStyle(document.body).backgroundColor === 'rgb(7, 13, 12)'",
    );
    await page.execute(`localStorage.removeItem("fh.theme.preference")`);
  });

  test("a signed-in page uses the sidebar layout at every window width", async () => {
    const { email } = await confirmedAccount(backend, freshEmail("shell-frame"));
    await backend.sql(
      `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
              onboarding_version = 6
        WHERE user_id = (SELECT id FROM auth.users WHERE email = $1)`,
      [email],
    );
    await page.navigate(`${pageOrigin}/access`);
    const field = async (selector, text) => {
      const element = await page.command("POST", "/element", {
        using: "css selector",
        value: selector,
      });
      const id = Object.values(element)[0];
      await page.command("POST", `/element/${id}/value`, { text });
    };
    await page.waitFor(`return document.querySelector('input[type="email"]')`, { timeout: 20000 });
    await field('input[type="email"]', email);
    await field('input[type="password"]', goodPassword);
    await page.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Sign in").click()`,
    );
    await page.waitFor("return location.pathname === '/brief'", { timeout: 20000 });

    const windowId = await mainWindowId(desktop.env);
    // Narrower than the window allows, the minimum, a width between, and the whole screen.
    for (const requested of [480, MINIMUM_WIDTH, 1100, 1280]) {
      await run("xdotool", ["windowsize", windowId, String(requested), "700"], {
        env: desktop.env,
      });
      // Below its minimum the window is held at the minimum; either way the layout must hold.
      const width = await page.waitFor(
        `const [requested, minimum] = arguments;
         const width = window.innerWidth;
         return (width === requested || (requested < minimum && width === minimum)) && width;`,
        {},
        requested,
        MINIMUM_WIDTH,
      );
      const layout = await page.waitFor(`
        const sidebar = document.querySelector('nav[aria-label="Sanctuary navigation"]');
        const bar = document.querySelector('nav[aria-label="Sections"]');
        return sidebar ? { sidebar: true, bar: Boolean(bar) } : null;`);
      assert.deepEqual(layout, { sidebar: true, bar: false }, `at ${width} pixels`);
    }
  });
});
