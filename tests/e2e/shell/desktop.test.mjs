// The shell as a desktop application: the menu bar and its keys, the tray read and clicked
// through a panel on the session bus, the care counter, Quit from the tray, a desktop without a
// panel, the history keys and the save dialog for downloads. Nobody is signed in: a screen the
// keys open sends the visitor to the sign-in screen with that screen as its `next`, which is
// where a journey sees it arrive.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";

import { startDesktopSession } from "../lib/desktop_session.mjs";
import { installRecordingBrowser } from "../lib/fixtures.mjs";
import { startStatusNotifierPanel } from "../lib/status_notifier_panel.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  applicationId,
  launchShell,
  mainWindowId,
  quitShell,
  repoRoot,
  shellBinary,
  waitForMapState,
  waitForShellGone,
  webkitChildLinger,
} from "../lib/shell.mjs";

const run = promisify(execFile);
const { site } = JSON.parse(readFileSync(join(repoRoot, "config/settings.json"), "utf8"));
const noWatcherLine =
  "desktop tray: no StatusNotifierWatcher on the session bus; the tray icon appears when a panel offers one";

// Keys as the keyboard sends them, to the main window given the focus first: under Xvfb there
// is no window manager to give it.
async function pressKeys(env, keys) {
  await run("xdotool", ["windowfocus", "--sync", await mainWindowId(env)], { env });
  await run("xdotool", ["key", keys], { env });
}

// A menu item's choice as the menu bar makes it: the application action the item triggers,
// reached over D-Bus ("close-window", or "menu" with the item's id).
async function chooseMenuItem(env, action, id) {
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
      action,
      id === undefined ? "[]" : `[<'${id}'>]`,
      "{}",
    ],
    { env },
  );
}

// The screen the page shows or, for a visitor, the one the sign-in screen will return to.
const shownScreen = `return location.pathname === "/access"
  ? new URLSearchParams(location.search).get("next")
  : location.pathname;`;

const waitForScreen = (page, expected) =>
  page.waitFor(`return (() => { ${shownScreen} })() === arguments[0]`, {}, expected);

describe("fernholt-desktop on the desktop", () => {
  let desktop, driver, panel, browser;

  before(async () => {
    desktop = await startDesktopSession();
    browser = installRecordingBrowser(desktop.dirs);
    driver = await startDriver(desktop.env);
    panel = await startStatusNotifierPanel(desktop.env);
  });

  after(async () => {
    await panel?.stop();
    driver?.process.kill();
    await desktop?.stop();
  });

  async function openShell() {
    const page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
    return page;
  }

  describe("one running shell with a panel", () => {
    let page;
    before(async () => {
      page = await openShell();
      await panel.registered();
      await page.execute(`
        window.__menuEvents = [];
        window.__DESKTOP_SHELL__.listen("menu", (event) => window.__menuEvents.push(event.payload));`);
    });
    after(async () => {
      await quitShell(desktop.env).catch(() => {});
      await waitForShellGone(desktop.env).catch(() => {});
      await page?.end();
      await webkitChildLinger();
    });

    test("the menu bar sits in the window above the page", async () => {
      const { width, height } = await page.execute(
        "return { width: window.innerWidth, height: window.innerHeight }",
      );
      assert.equal(width, 1280);
      assert.ok(height > 700 && height < 800, `the page is ${height} pixels high`);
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
          row.type === "separator" ? "—" : `${row.label}${row.enabled ? "" : " (disabled)"}`,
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
        const { rows } = await panel.layout();
        assert.equal(rows[1].label, `Care due today: ${count}`);
      }
    });

    test("the header and the counter cannot be chosen; a shortcut reaches the page", async () => {
      await page.execute("window.__menuEvents = []");
      await panel.click("Fernholt");
      await panel.click("Care due today: 12");
      await panel.click("New Specimen");
      assert.deepEqual(
        await page.waitFor("return window.__menuEvents.length && window.__menuEvents"),
        ["menu-new-specimen"],
      );
      await waitForScreen(page, "/grow");
    });

    test("Ctrl+3 opens the sanctuary, Ctrl+Shift+I the insights; Alt+Left and Alt+Right walk the history", async () => {
      await page.execute("window.__menuEvents = []");
      await pressKeys(desktop.env, "ctrl+3");
      await waitForScreen(page, "/sanctuary");
      await pressKeys(desktop.env, "ctrl+shift+i");
      // The insights address is the page's redirect to the brief, in place of its own entry.
      await waitForScreen(page, "/brief");
      assert.deepEqual(await page.execute("return window.__menuEvents"), [
        "menu-nav-sanctuary",
        "menu-nav-insights",
      ]);
      await pressKeys(desktop.env, "alt+Left");
      await waitForScreen(page, "/sanctuary");
      await pressKeys(desktop.env, "alt+Right");
      await waitForScreen(page, "/brief");
    });

    test("Fernholt Help opens the help page in the browser and tells the page nothing", async () => {
      await page.execute("window.__menuEvents = []");
      await chooseMenuItem(desktop.env, "menu", "menu-help-docs");
      await chooseMenuItem(desktop.env, "menu", "menu-help-issue");
      assert.deepEqual(
        await page.waitFor("return window.__menuEvents.length && window.__menuEvents"),
        ["menu-help-issue"],
      );
      const deadline = Date.now() + 10000;
      while (!browser.opened().length && Date.now() < deadline) await sleep(100);
      assert.deepEqual(browser.opened(), [`${site}/help`]);
    });

    test("Close Window hides the window; Open Sanctuary in the tray shows it on the sanctuary", async () => {
      assert.notEqual(await page.execute(shownScreen), "/sanctuary");
      await chooseMenuItem(desktop.env, "close-window");
      await waitForMapState(desktop.env, "IsUnMapped");
      await panel.click("Open Sanctuary");
      await waitForMapState(desktop.env, "IsViewable");
      await waitForScreen(page, "/sanctuary");
    });
  });

  test("Quit from the tray keeps what the page stored", async () => {
    const value = `stored-${Date.now()}`;
    const first = await openShell();
    await panel.registered();
    await first.execute(`localStorage.setItem("fh.e2e.tray-quit", arguments[0])`, value);
    await panel.click("Quit Fernholt");
    await waitForShellGone(desktop.env);
    await first.end();
    await webkitChildLinger();

    const second = await openShell();
    try {
      assert.equal(await second.execute(`return localStorage.getItem("fh.e2e.tray-quit")`), value);
    } finally {
      await quitShell(desktop.env);
      await waitForShellGone(desktop.env);
      await second.end();
      await webkitChildLinger();
    }
  });

  test("Quit from the tray ends the process with status 0, with no tray message", async () => {
    const registered = panel.registrations.length;
    const shell = launchShell(desktop.env);
    await mainWindowId(desktop.env);
    const deadline = Date.now() + 10000;
    while (panel.registrations.length === registered && Date.now() < deadline) await sleep(100);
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

test("a download asks where to save it, starting in the Downloads folder", async () => {
  const desktop = await startDesktopSession();
  // A home of its own, so the test can see every file the shell writes there.
  const home = join(desktop.dirs.root, "home");
  mkdirSync(home);
  const env = { ...desktop.env, HOME: home };
  const driver = await startDriver(env);
  const page = await Session.create(driver, shellBinary, ["--automation"]);
  const visibleWindows = async () => {
    const { stdout } = await run(
      "xdotool",
      ["search", "--onlyvisible", "--classname", "fernholt-desktop"],
      { env },
    );
    return stdout.trim().split("\n");
  };
  const waitForWindows = async (count) => {
    const deadline = Date.now() + 10000;
    for (;;) {
      const windows = await visibleWindows();
      if (windows.length === count) return windows;
      if (Date.now() > deadline) throw new Error(`${windows.length} windows, expected ${count}`);
      await sleep(100);
    }
  };
  const answerDialog = async (key) => {
    const [, dialog] = await waitForWindows(2);
    await run("xdotool", ["windowfocus", "--sync", dialog], { env });
    await run("xdotool", ["key", key], { env });
    await waitForWindows(1);
  };
  const download = () =>
    page.execute(`
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob(["PK export"], { type: "application/zip" }));
      link.download = "fernholt-export.zip";
      document.body.append(link);
      link.click();
      link.remove();`);
  try {
    await page.waitFor("return document.readyState === 'complete'");
    await download();
    await answerDialog("Escape");
    await sleep(500);
    assert.deepEqual(readdirSync(home), ["Downloads"], "a cancelled download writes nothing");
    assert.deepEqual(readdirSync(join(home, "Downloads")), []);

    await download();
    await answerDialog("Return");
    const saved = join(home, "Downloads", "fernholt-export.zip");
    const deadline = Date.now() + 10000;
    while (!existsSync(saved) && Date.now() < deadline) await sleep(100);
    assert.equal(readFileSync(saved, "utf8"), "PK export");
    assert.deepEqual(readdirSync(home), ["Downloads"]);
  } finally {
    await quitShell(env).catch(() => {});
    await page.end();
    driver.process.kill();
    await webkitChildLinger();
    await desktop.stop();
  }
});

test("the window opens in the theme the page chose last, before the page has loaded", async () => {
  const desktop = await startDesktopSession();
  const driver = await startDriver(desktop.env);
  try {
    const page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
    // The user picks the dark theme on the page; its theme sync tells the shell, which keeps it.
    await page.execute(`localStorage.setItem("fh.theme.preference", "dark"); location.reload();`);
    const remembered = join(desktop.dirs.data, applicationId, "window-theme");
    const deadline = Date.now() + 10000;
    while (!(existsSync(remembered) && readFileSync(remembered, "utf8") === "dark")) {
      if (Date.now() > deadline) throw new Error("the shell did not remember the dark theme");
      await sleep(100);
    }
    await quitShell(desktop.env);
    await waitForShellGone(desktop.env);
    await page.end();
    await webkitChildLinger();

    // The page takes most of a second to load and set a theme of its own; the window is mapped
    // well before, and must already be dark then.
    const shell = launchShell(desktop.env);
    const windowId = await mainWindowId(desktop.env);
    let variant;
    for (let tries = 0; tries < 50 && variant === undefined; tries += 1) {
      const { stdout } = await run("xprop", ["-id", windowId, "_GTK_THEME_VARIANT"], {
        env: desktop.env,
      });
      variant = /= "(\w*)"/.exec(stdout)?.[1];
      if (variant === undefined) await sleep(20);
    }
    assert.equal(variant, "dark");
    await quitShell(desktop.env);
    assert.equal(await shell.exited(), 0, shell.stderr());
    await webkitChildLinger();
  } finally {
    driver.process.kill();
    await desktop.stop();
  }
});
