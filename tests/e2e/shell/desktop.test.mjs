// The shell as a desktop application: the menu's keys, the tray read and clicked through a
// panel on the session bus, the care counter, Quit from the tray, a desktop without a panel,
// and the history keys. The screens the keys open need a signed-in user, so the real backend
// runs on the port the page in the shell expects (config/settings.json).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";

import { makeTempRoot, startBackend } from "../../conformance/lib/backend.mjs";
import { startDesktopSession } from "../lib/desktop_session.mjs";
import {
  confirmedAccount,
  freshEmail,
  goodPassword,
} from "../lib/page_accounts.mjs";
import { portIsFree } from "../lib/page_build.mjs";
import { startStatusNotifierPanel } from "../lib/status_notifier_panel.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  applicationId,
  launchShell,
  mainWindowId,
  pageOrigin,
  quitShell,
  repoRoot,
  shellBinary,
  waitForMapState,
  webkitChildLinger,
} from "../lib/shell.mjs";

const run = promisify(execFile);
const settings = JSON.parse(
  readFileSync(join(repoRoot, "config/settings.json"), "utf8"),
);
const backendPort = Number(new URL(settings.backend.url).port);
const noWatcherLine =
  "desktop tray: no StatusNotifierWatcher on the session bus; the tray icon appears when a panel offers one";

async function pressKeys(env, keys) {
  await run("xdotool", ["key", "--window", await mainWindowId(env), keys], {
    env,
  });
}

// "Close Window" from the File menu: the application's action, reached over D-Bus as the
// menu bar reaches it.
async function chooseCloseWindow(env) {
  await run(
    "gdbus",
    [
      "call",
      "--session",
      "--dest",
      applicationId,
      "--object-path",
      `/${applicationId.replaceAll(".", "/")}`,
      "--method",
      "org.gtk.Actions.Activate",
      "close-window",
      "[]",
      "{}",
    ],
    { env },
  );
}

async function waitForShellGone(env, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    try {
      await mainWindowId(env, { timeout: 0 });
    } catch {
      return;
    }
    await sleep(100);
  }
  throw new Error("the shell did not quit");
}

async function signIn(backend, page) {
  const { email } = await confirmedAccount(
    backend,
    freshEmail("shell-desktop"),
  );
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
    await page.command("POST", `/element/${Object.values(element)[0]}/value`, {
      text,
    });
  };
  await page.waitFor(`return document.querySelector('input[type="email"]')`, {
    timeout: 20000,
  });
  await field('input[type="email"]', email);
  await field('input[type="password"]', goodPassword);
  await page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Sign in").click()`,
  );
  await page.waitFor("return location.pathname === '/brief'", {
    timeout: 20000,
  });
}

async function counterRow(panel) {
  const { rows } = await panel.layout();
  return rows[1].label;
}

describe("fernholt-desktop on the desktop", () => {
  let desktop, driver, panel, backend;

  before(async () => {
    if (!(await portIsFree(backendPort))) {
      throw new Error(
        `port ${backendPort}, where the page in the shell expects its backend, is taken`,
      );
    }
    const tempRoot = await makeTempRoot();
    backend = await startBackend({
      dataDir: join(tempRoot, "data"),
      args: ["--port", String(backendPort)],
    });
    desktop = await startDesktopSession();
    driver = await startDriver(desktop.env);
    panel = await startStatusNotifierPanel(desktop.env);
  });

  after(async () => {
    await panel?.stop();
    driver?.process.kill();
    await desktop?.stop();
    await backend?.stop();
  });

  async function openShell() {
    const page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
    return page;
  }

  const path = (page) => page.execute("return location.pathname");
  const waitForPath = (page, expected) =>
    page.waitFor("return location.pathname === arguments[0]", {}, expected);

  describe("one running shell with a panel", () => {
    let page;
    before(async () => {
      page = await openShell();
      await panel.registered();
      await signIn(backend, page);
    });
    after(async () => {
      await quitShell(desktop.env).catch(() => {});
      await waitForShellGone(desktop.env).catch(() => {});
      await page?.end();
      await webkitChildLinger();
    });

    test("the tray item carries the icon and the nine rows, the counter waiting for a figure", async () => {
      const item = await panel.item();
      assert.equal(item.id, "main-tray");
      assert.equal(item.title, "Fernholt");
      assert.equal(item.itemIsMenu, true);
      assert.deepEqual(
        item.pixmapSizes.map(([w, h, bytes]) => [w, h, bytes === w * h * 4]),
        [16, 24, 32, 48, 64].map((size) => [size, size, true]),
      );
      const { rows } = await panel.layout();
      assert.deepEqual(
        rows.map((row) =>
          row.type === "separator"
            ? "—"
            : `${row.label}${row.enabled ? "" : " (disabled)"}`,
        ),
        [
          "Fernholt (disabled)",
          "Care due today: — (disabled)",
          "—",
          "Open Sanctuary",
          "New Specimen",
          "—",
          "Preferences",
          "—",
          "Quit Fernholt",
        ],
      );
    });

    test("the counter row follows update_tray_counter", async () => {
      for (const count of [0, 5, 12]) {
        await page.execute(
          "return window.__DESKTOP_SHELL__.invoke('update_tray_counter', { count: arguments[0] })",
          count,
        );
        assert.equal(await counterRow(panel), `Care due today: ${count}`);
      }
    });

    test("the disabled rows cannot be chosen", async () => {
      await page.execute(`
        window.__menuEvents = [];
        window.__DESKTOP_SHELL__.listen("menu", (event) => window.__menuEvents.push(event.payload));`);
      await panel.click("Fernholt");
      await panel.click("Care due today: 12");
      await panel.click("New Specimen");
      assert.deepEqual(
        await page.waitFor(
          "return window.__menuEvents.length && window.__menuEvents",
        ),
        ["menu-new-specimen"],
      );
    });

    test("Ctrl+3 opens the sanctuary, Ctrl+Shift+I the insights, and Alt+Left walks back", async () => {
      await pressKeys(desktop.env, "ctrl+3");
      await waitForPath(page, "/sanctuary");
      await pressKeys(desktop.env, "ctrl+shift+i");
      await waitForPath(page, "/insights");
      await pressKeys(desktop.env, "alt+Left");
      await waitForPath(page, "/sanctuary");
      await pressKeys(desktop.env, "alt+Right");
      await waitForPath(page, "/insights");
    });

    test("Close Window hides the window; Open Sanctuary in the tray shows it on the sanctuary", async () => {
      assert.notEqual(await path(page), "/sanctuary");
      await chooseCloseWindow(desktop.env);
      await waitForMapState(desktop.env, "IsUnMapped");
      await panel.click("Open Sanctuary");
      await waitForMapState(desktop.env, "IsViewable");
      await waitForPath(page, "/sanctuary");
    });
  });

  test("Quit from the tray keeps what the page stored", async () => {
    const value = `stored-${Date.now()}`;
    const first = await openShell();
    await panel.registered();
    await first.execute(
      `localStorage.setItem("fh.e2e.tray-quit", arguments[0])`,
      value,
    );
    await panel.click("Quit Fernholt");
    await waitForShellGone(desktop.env);
    await first.end();
    await webkitChildLinger();

    const second = await openShell();
    try {
      assert.equal(
        await second.execute(`return localStorage.getItem("fh.e2e.tray-quit")`),
        value,
      );
    } finally {
      await quitShell(desktop.env);
      await waitForShellGone(desktop.env);
      await second.end();
      await webkitChildLinger();
    }
  });

  test("Quit from the tray ends the process with status 0, without a word on standard error", async () => {
    const before = panel.registrations.length;
    const shell = launchShell(desktop.env);
    await mainWindowId(desktop.env);
    const deadline = Date.now() + 10000;
    while (panel.registrations.length === before && Date.now() < deadline)
      await sleep(100);
    await panel.click("Quit Fernholt");
    assert.equal(await shell.exited(), 0, shell.stderr());
    assert.doesNotMatch(shell.stderr(), /desktop tray/);
    await webkitChildLinger();
  });
});

test("without a panel the shell says so once and runs on", async () => {
  const desktop = await startDesktopSession();
  try {
    const shell = launchShell(desktop.env);
    await mainWindowId(desktop.env);
    // Long enough for the page to load and call the shell, which must not repeat the line.
    await sleep(3000);
    await quitShell(desktop.env);
    assert.equal(await shell.exited(), 0, shell.stderr());
    const lines = shell
      .stderr()
      .split("\n")
      .filter((line) => line.startsWith("desktop tray"));
    assert.deepEqual(lines, [noWatcherLine]);
    await webkitChildLinger();
  } finally {
    await desktop.stop();
  }
});
