// The shell's life as a user meets it: closing hides the window while the page keeps running,
// one instance per desktop session, deep links handed to the page, and a Quit that keeps what
// the page stored.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";

import { startDesktopSession } from "../lib/desktop_session.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  closeMainWindow,
  launchShell,
  mainWindowId,
  quitShell,
  shellBinary,
  waitForMapState,
  waitForShellGone,
  webkitChildLinger,
  windowGeometry,
} from "../lib/shell.mjs";

const collectDeepLinks = `
  window.__deepLinks = [];
  window.__DESKTOP_SHELL__.listen("deep-link", (event) => window.__deepLinks.push(event.payload));`;

describe("fernholt-desktop lifecycle", () => {
  let desktop, driver;

  before(async () => {
    desktop = await startDesktopSession();
    driver = await startDriver(desktop.env);
  });

  after(async () => {
    driver?.process.kill();
    await desktop?.stop();
  });

  async function openShell(args = []) {
    const page = await Session.create(driver, shellBinary, ["--automation", ...args]);
    await page.waitFor("return document.readyState === 'complete'");
    return page;
  }

  test("a deep link on the first launch's command line waits for the page's listener", async () => {
    const page = await openShell(["fernholt://specimen/abc?tab=care"]);
    try {
      await page.execute(collectDeepLinks);
      const links = await page.waitFor("return window.__deepLinks.length && window.__deepLinks");
      assert.deepEqual(links, ["fernholt://specimen/abc?tab=care"]);
    } finally {
      await quitShell(desktop.env);
      await waitForShellGone(desktop.env);
      await page.end();
      await webkitChildLinger();
    }
  });

  describe("one running shell", () => {
    let page;
    before(async () => {
      page = await openShell();
    });
    after(async () => {
      await quitShell(desktop.env).catch(() => {});
      await waitForShellGone(desktop.env).catch(() => {});
      await page?.end();
      await webkitChildLinger();
    });

    test("the first window is 1280 × 800", async () => {
      assert.deepEqual(await windowGeometry(desktop.env, await mainWindowId(desktop.env)), {
        width: 1280,
        height: 800,
      });
    });

    test("closing hides the window; the page keeps its pace and its state", async () => {
      await page.execute(`
        window.__marker = "kept";
        window.__ticks = 0;
        window.__ticker = setInterval(() => { window.__ticks += 1; }, 1000);`);
      await closeMainWindow(desktop.env);
      await waitForMapState(desktop.env, "IsUnMapped");
      await sleep(6000);
      const ticks = await page.execute("return window.__ticks");
      assert.ok(ticks >= 5, `a one-second timer ticked ${ticks} times in six hidden seconds`);

      const answer = await page.execute(
        "return window.__DESKTOP_SHELL__.invoke('focus_main_window').then(() => 'shown')",
      );
      assert.equal(answer, "shown");
      await waitForMapState(desktop.env, "IsViewable");
      assert.equal(
        await page.execute("clearInterval(window.__ticker); return window.__marker"),
        "kept",
      );
    });

    test("a second launch hands its URL to the running shell and exits", async () => {
      await page.execute(collectDeepLinks);
      await closeMainWindow(desktop.env);
      await waitForMapState(desktop.env, "IsUnMapped");

      const second = launchShell(desktop.env, ["fernholt://care"]);
      assert.equal(await second.exited(), 0, second.stderr());
      const links = await page.waitFor("return window.__deepLinks.length && window.__deepLinks");
      assert.deepEqual(links, ["fernholt://care"]);
      await waitForMapState(desktop.env, "IsViewable");
    });
  });

  test("a value stored just before Quit is there after a restart", async () => {
    const value = `stored-${Date.now()}`;
    const first = await openShell();
    await first.execute(`localStorage.setItem("fh.e2e.marker", arguments[0])`, value);
    await quitShell(desktop.env);
    await waitForShellGone(desktop.env);
    await first.end();
    await webkitChildLinger();

    const second = await openShell();
    try {
      assert.equal(await second.execute(`return localStorage.getItem("fh.e2e.marker")`), value);
    } finally {
      await quitShell(desktop.env);
      await waitForShellGone(desktop.env);
      await second.end();
      await webkitChildLinger();
    }
  });

  test("Quit and SIGTERM end the process with status 0", async () => {
    for (const stop of [() => quitShell(desktop.env), (shell) => shell.child.kill("SIGTERM")]) {
      const shell = launchShell(desktop.env);
      await mainWindowId(desktop.env);
      await stop(shell);
      assert.equal(await shell.exited(), 0, shell.stderr());
      await webkitChildLinger();
    }
  });
});
