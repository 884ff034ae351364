// The real shell under Xvfb, driven through WebKitWebDriver: the bridge commands with their
// exact answers, the serving of embedded files with their policy, and link interception.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";

import { startDesktopSession } from "../lib/desktop_session.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import { installRecordingBrowser, startReleaseHost } from "../lib/fixtures.mjs";
import {
  mainWindowId,
  pageOrigin,
  releaseManifestUrl,
  shellBinary,
  shellVersion,
  webDist,
} from "../lib/shell.mjs";

const run = promisify(execFile);
const manifest = JSON.stringify({
  releases: [{ version: "5.2.0", artifacts: [] }],
});

const invokeScript = `
  const [command, args] = arguments;
  return window.__DESKTOP_SHELL__.invoke(command, args).then(
    (value) => ({ ok: true, value }),
    (text) => ({ ok: false, text }));`;

// The policy names each script's hash once: scripts with the same bytes (the same small chunk
// for several languages, say) share one entry.
function countScripts(dir, hashes = new Set()) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) countScripts(path, hashes);
    else if (entry.name.endsWith(".js")) {
      hashes.add(createHash("sha256").update(readFileSync(path)).digest("base64"));
    }
  }
  return hashes.size;
}

describe("fernholt-desktop bridge and serving", () => {
  let desktop, driver, page, browser, releaseHost;

  before(async () => {
    desktop = await startDesktopSession();
    browser = installRecordingBrowser(desktop.dirs);
    releaseHost = await startReleaseHost(releaseManifestUrl, manifest);
    driver = await startDriver(desktop.env);
    page = await Session.create(driver, shellBinary, ["--automation"]);
    await page.waitFor("return document.readyState === 'complete'");
  });

  after(async () => {
    await page?.end();
    driver?.process.kill();
    await releaseHost?.close();
    await desktop?.stop();
  });

  const invoke = (command, args) => page.execute(invokeScript, command, args);

  async function themeVariant() {
    const { stdout } = await run(
      "xprop",
      ["-id", await mainWindowId(desktop.env), "_GTK_THEME_VARIANT"],
      {
        env: desktop.env,
      },
    );
    return /"(\w*)"/.exec(stdout)?.[1] ?? "";
  }

  test("the bridge is defined for the page with the shell's version", async () => {
    const shell = await page.execute(`
      const shell = window.__DESKTOP_SHELL__;
      return { type: typeof shell, version: shell.version,
               invoke: typeof shell.invoke, listen: typeof shell.listen };`);
    assert.deepEqual(shell, {
      type: "object",
      version: shellVersion,
      invoke: "function",
      listen: "function",
    });
  });

  test("commands answer with their values and exact error texts", async () => {
    const refused = "open_external: only http(s) URLs may be opened";
    const cases = [
      ["open_external", { url: "HTTPS://Example.ORG/Path?Q=1" }, { ok: true, value: null }],
      ["open_external", { url: "http://" }, { ok: true, value: null }],
      ["open_external", { url: "https:/example.org" }, { ok: false, text: refused }],
      ["open_external", { url: "ftp://example.org/file" }, { ok: false, text: refused }],
      ["focus_main_window", undefined, { ok: true, value: null }],
      ["update_tray_counter", { count: 3 }, { ok: true, value: null }],
      [
        "set_window_theme",
        { theme: "Dark" },
        { ok: false, text: "set_window_theme: unknown theme `Dark`" },
      ],
      [
        "set_window_theme",
        { theme: "" },
        { ok: false, text: "set_window_theme: unknown theme ``" },
      ],
    ];
    for (const [command, args, expected] of cases) {
      assert.deepEqual(await invoke(command, args), expected, `${command} ${JSON.stringify(args)}`);
    }
    for (const count of [-1, 1.5]) {
      const answer = await invoke("update_tray_counter", { count });
      assert.equal(answer.ok, false);
      assert.match(answer.text, /^invalid args `count`/);
      assert.match(answer.text, /update_tray_counter/);
    }
    const unknown = await invoke("no_such_command", {});
    assert.equal(unknown.ok, false);
    assert.deepEqual(await invoke("focus_main_window"), { ok: true, value: null }, "still running");

    await waitUntil(() => browser.opened().length >= 2);
    assert.deepEqual(browser.opened(), ["HTTPS://Example.ORG/Path?Q=1", "http://"]);
  });

  test("the window theme follows set_window_theme and returns to the system's", async () => {
    // The desktop sign-in's return page has the bridge but not the application, whose own theme
    // sync would answer a change of the system scheme with calls of its own.
    await page.navigate(`${pageOrigin}/auth/desktop-callback`);
    const cases = [
      ["dark", "dark"],
      ["light", ""],
      ["dark", "dark"],
      [null, ""],
    ];
    for (const [theme, variant] of cases) {
      assert.deepEqual(await invoke("set_window_theme", { theme }), { ok: true, value: null });
      await waitUntilAsync(async () => (await themeVariant()) === variant);
    }
  });

  test("the page's theme sync sets the window theme from the stored preference", async () => {
    const cases = [
      ["dark", "dark", "rgb(7, 13, 12)"],
      ["light", "", "rgb(249, 250, 251)"],
    ];
    for (const [preference, variant, background] of cases) {
      await page.execute(`localStorage.setItem("fh.theme.preference", arguments[0])`, preference);
      await page.navigate(`${pageOrigin}/`);
      await page.waitFor(
        "return getComputedStyle(document.body).backgroundColor === arguments[0]",
        {},
        background,
      );
      await waitUntilAsync(async () => (await themeVariant()) === variant);
    }
    await page.execute(`localStorage.removeItem("fh.theme.preference")`);
  });

  test("fetch_release_manifest answers the manifest body as text", async () => {
    assert.deepEqual(await invoke("fetch_release_manifest"), {
      ok: true,
      value: manifest,
    });
    const request = releaseHost.requests.at(-1);
    assert.equal(request.url, releaseManifestUrl.pathname);
    assert.equal(request.accept, "application/json");
  });

  test("routes without a file get the entry page; pages get their documents", async () => {
    const cases = [
      ["/sanctuary", "entry"],
      ["/care-sensors/", "entry"],
      ["/", "entry"],
      ["/about", "entry"],
      ["/auth/desktop-callback", "Returning to Fernholt"],
    ];
    for (const [path, expected] of cases) {
      // Navigation can return while the entry page is still loading, and the next one then
      // returns before its own document arrives: wait until the document marked here is gone.
      await page.execute("window.__replaced = true");
      await page.navigate(`${pageOrigin}${path}`);
      await page.waitFor("return !window.__replaced && document.readyState === 'complete'");
      const seen = await page.execute(
        "return document.getElementById('root') ? 'entry' : document.title",
      );
      assert.equal(seen, expected, path);
    }
  });

  test("every HTML document carries the policy with every script's hash", async () => {
    await page.navigate(`${pageOrigin}/`);
    const scripts = countScripts(webDist);
    assert.ok(scripts > 0);
    const policies = await page.execute(`
      const paths = ["/", "/index.html", "/sanctuary", "/about", "/auth/desktop-callback"];
      return Promise.all(paths.map((path) =>
        fetch(path).then((r) => [path, r.headers.get("content-security-policy")])));`);
    for (const [path, policy] of policies) {
      assert.ok(policy, `${path} has a policy`);
      assert.match(policy, /default-src 'self'/);
      assert.equal(policy.match(/'sha256-[A-Za-z0-9+/]+=*'/g)?.length, scripts, path);
    }
    const script = await page.execute(`
      const src = document.querySelector("script[type=module][src]").getAttribute("src");
      return fetch(src).then((r) => ({ type: r.headers.get("content-type"),
                                       policy: r.headers.get("content-security-policy") }));`);
    assert.deepEqual(script, { type: "text/javascript", policy: null });
  });

  test("the policy is enforced: an injected inline script does not run", async () => {
    await page.navigate(`${pageOrigin}/`);
    const ran = await page.execute(`
      const element = document.createElement("script");
      element.textContent = "window.__inlineRan = true";
      document.head.append(element);
      return window.__inlineRan === true;`);
    assert.equal(ran, false);
  });

  test("new-tab and ctrl/shift links open the user's browser; others stay", async () => {
    await page.navigate(`${pageOrigin}/`);
    const before = browser.opened().length;
    const location = await page.execute(`
      const click = (href, target, init) => {
        const a = document.createElement("a");
        a.href = href;
        if (target) a.target = target;
        a.textContent = "link";
        document.body.append(a);
        a.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, ...init }));
        a.remove();
      };
      click("https://example.org/new-tab", "_blank", { button: 0 });
      click("http://example.org/shift", "", { button: 0, shiftKey: true });
      click("mailto:someone@example.org", "_blank", { button: 0 });
      click("https://example.org/middle", "_blank", { button: 1 });
      click("https://example.org/alt", "_blank", { button: 0, altKey: true });
      click("https://example.org/meta", "_blank", { button: 0, metaKey: true });
      click("ftp://example.org/other", "_blank", { button: 0 });
      return location.href;`);
    assert.equal(location, `${pageOrigin}/`);
    await waitUntil(() => browser.opened().length >= before + 3);
    await sleep(500);
    assert.deepEqual(browser.opened().slice(before), [
      "https://example.org/new-tab",
      "http://example.org/shift",
      "mailto:someone@example.org",
    ]);
  });
});

async function waitUntil(check, timeout = 5000) {
  const deadline = Date.now() + timeout;
  while (!check()) {
    if (Date.now() > deadline) throw new Error("condition not met in time");
    await sleep(50);
  }
}

async function waitUntilAsync(check, timeout = 5000) {
  const deadline = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error("condition not met in time");
    await sleep(50);
  }
}
