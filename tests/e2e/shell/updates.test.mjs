// The release check in the real shell: a manifest on the release host that offers a newer
// Linux build shows the banner at start, its download button hands the installer's address to
// the user's browser, a dismissal outlasts a restart, and Help ▸ Check for Updates… (the menu's
// action, reached over D-Bus as a global menu would) brings the offer back.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { setTimeout as sleep } from "node:timers/promises";
import { promisify } from "node:util";

import { startDesktopSession } from "../lib/desktop_session.mjs";
import { installRecordingBrowser, startReleaseHost } from "../lib/fixtures.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  applicationId,
  quitShell,
  releaseManifestUrl,
  shellBinary,
  waitForShellGone,
  webkitChildLinger,
} from "../lib/shell.mjs";

const run = promisify(execFile);
const axeSource = readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const installer = `https://${releaseManifestUrl.hostname}/desktop/fernholt-5.1.630-x86_64.AppImage`;
const manifest = JSON.stringify({
  releases: [
    {
      version: "5.1.630",
      artifacts: [{ platform: "linux", url: installer, bytes: 73_400_000 }],
    },
    {
      version: "5.2.0",
      artifacts: [
        {
          platform: "windows",
          url: `https://${releaseManifestUrl.hostname}/w.exe`,
        },
      ],
    },
  ],
});

const BANNER = 'section[aria-label="Desktop update"]';
const bannerText = `return document.querySelector('${BANNER}')?.textContent ?? null`;

// A choice in the application menu, as a desktop's global menu sends it.
function chooseMenuItem(env, id) {
  return run(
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
      "menu",
      `[<'${id}'>]`,
      "{}",
    ],
    { env },
  );
}

// axe-core in the shell's own WebKit, on the banner: failures of impact serious or critical.
async function blockingViolations(page) {
  return page.execute(
    `${await axeSource}
     return axe.run(document.querySelector('${BANNER}'), { resultTypes: ["violations"] }).then(
       (report) => report.violations
         .filter((v) => v.impact === "serious" || v.impact === "critical")
         .map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join("; ")));`,
  );
}

describe("the desktop update check", () => {
  let desktop, driver, host, recorder;

  before(async () => {
    host = await startReleaseHost(releaseManifestUrl, manifest);
    desktop = await startDesktopSession();
    recorder = installRecordingBrowser(desktop.dirs);
    driver = await startDriver(desktop.env);
  });

  after(async () => {
    driver?.process.kill();
    await desktop?.stop();
    await host?.close();
  });

  async function openShell() {
    const page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
    return page;
  }

  async function quit(page) {
    await quitShell(desktop.env);
    await waitForShellGone(desktop.env);
    await page.end();
    await webkitChildLinger();
  }

  test("a newer build is offered, downloaded in the browser, dismissed for good until asked for", async () => {
    const first = await openShell();
    try {
      const text = await first.waitFor(bannerText, { timeout: 20000 });
      assert.match(text, /Version 5\.1\.630 is available/);
      assert.match(text, /The installed build is 5\.1\.629\. Quit from the tray/);
      assert.match(text, /Download it · 73 MB/);
      assert.deepEqual(await blockingViolations(first), []);

      await first.execute(
        `[...document.querySelectorAll('${BANNER} button')]
           .find((b) => b.textContent.startsWith("Download it")).click()`,
      );
      const deadline = Date.now() + 10000;
      while (!recorder.opened().includes(installer) && Date.now() < deadline) await sleep(100);
      assert.deepEqual(recorder.opened(), [installer]);

      await first.execute(
        `document.querySelector('${BANNER} button[aria-label="Dismiss the update notice"]').click()`,
      );
      await first.waitFor(`return document.querySelector('${BANNER}') === null`);
      assert.equal(
        await first.execute(`return localStorage.getItem("fh.desktop-update.dismissed")`),
        "5.1.630",
      );
    } finally {
      await quit(first);
    }

    const checksBefore = host.requests.length;
    const second = await openShell();
    try {
      // The restarted shell checks again and still shows nothing for the dismissed version.
      const deadline = Date.now() + 10000;
      while (host.requests.length === checksBefore && Date.now() < deadline) await sleep(100);
      assert.ok(host.requests.length > checksBefore, "the restarted shell did not check");
      await sleep(500);
      assert.equal(await second.execute(bannerText), null);

      await chooseMenuItem(desktop.env, "menu-check-updates");
      const text = await second.waitFor(bannerText, { timeout: 20000 });
      assert.match(text, /Version 5\.1\.630 is available/);
      assert.equal(
        await second.execute(`return localStorage.getItem("fh.desktop-update.dismissed")`),
        null,
      );
    } finally {
      await quit(second);
    }
  });
});
