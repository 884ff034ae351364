// Deep links and the desktop sign-in, end to end: the shell registers itself for the fernholt
// scheme, a URL of that scheme from a second launch brings the hidden window back and opens its
// screen, and a provider sign-in started in the shell finishes in the user's browser (Chromium
// here) on the return page, whose hand-over (a second launch, as the desktop's handler entry
// runs it) signs the shell in. The page in the shell carries the backend address of
// config/settings.json, so the real backend is started on exactly that port, serving the page's
// build as the site.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { chromium } from "playwright-core";

import { makeTempRoot, startBackend } from "../../conformance/lib/backend.mjs";
import { assertAccessible } from "../lib/accessibility.mjs";
import { startDesktopSession } from "../lib/desktop_session.mjs";
import { installRecordingBrowser } from "../lib/fixtures.mjs";
import { confirmedAccount, freshEmail, goodPassword, latestMail } from "../lib/page_accounts.mjs";
import { portIsFree } from "../lib/page_build.mjs";
import { AUTH_STORAGE_KEY } from "../lib/page_session.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  applicationId,
  closeMainWindow,
  launchShell,
  pageOrigin,
  quitShell,
  repoRoot,
  shellBinary,
  waitForMapState,
  webDist,
} from "../lib/shell.mjs";

const settings = JSON.parse(readFileSync(join(repoRoot, "config/settings.json"), "utf8"));
const backendPort = Number(new URL(settings.backend.url).port);
const chromiumPath = process.env.FERNHOLT_CHROMIUM ?? "/usr/bin/chromium";

async function waitUntil(check, what, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Clicks the first button whose text starts with `label`, once there is one and it is enabled.
async function clickButton(page, label) {
  await page.waitFor(
    `const button = [...document.querySelectorAll("button")]
       .find((b) => b.textContent.trim().startsWith(arguments[0]));
     if (!button || button.disabled) return false;
     button.click();
     return true;`,
    { timeout: 20000 },
    label,
  );
}

// One running shell per part, in its own private desktop; `withBackend` also starts the real
// backend, serving the page's build as the site.
function shellWithDesktop({ withBackend }) {
  const parts = {};

  before(async () => {
    if (withBackend) {
      if (!(await portIsFree(backendPort))) {
        throw new Error(
          `port ${backendPort}, where the page in the shell expects its backend, is taken`,
        );
      }
      parts.tempRoot = await makeTempRoot();
      parts.backend = await startBackend({
        dataDir: join(parts.tempRoot, "data"),
        args: ["--port", String(backendPort), "--page-dir", webDist],
      });
    }
    parts.desktop = await startDesktopSession();
    parts.recorder = installRecordingBrowser(parts.desktop.dirs);
    parts.driver = await startDriver(parts.desktop.env);
    parts.page = await Session.create(parts.driver, shellBinary, ["--automation"]);
    await parts.page.waitFor("return document.readyState === 'complete'");
  });

  after(async () => {
    if (parts.page) {
      await quitShell(parts.desktop.env).catch(() => {});
      await parts.page.end();
    }
    parts.driver?.process.kill();
    await parts.desktop?.stop();
    await parts.backend?.stop();
  });

  return parts;
}

// Types into the input that the label names, through WebDriver, so the page sees real keys.
async function typeInto(page, label, text) {
  const element = await page.command("POST", "/element", {
    using: "xpath",
    value: `//input[@id=//label[normalize-space()="${label}"]/@for]`,
  });
  await page.command("POST", `/element/${Object.values(element)[0]}/value`, {
    text,
  });
}

// A fresh start of the page with nothing stored: signed out, no verifier left over.
async function signedOutAt(page, path) {
  await page.execute("localStorage.clear(); sessionStorage.clear();");
  await page.navigate(`${pageOrigin}${path}`);
  await page.waitFor("return document.readyState === 'complete'");
}

// The e-mailed link opened in the browser: the site's confirm screen, pressed, hands the result
// to the desktop through the return page; returns the address it hands over.
async function confirmInBrowser(browser, link, button) {
  const tab = await (await browser.newContext()).newPage();
  tab.setDefaultTimeout(20_000);
  await tab.goto(link.href);
  await tab.getByRole("button", { name: button }).click();
  const open = tab.getByRole("link", { name: "Open Fernholt" });
  await open.waitFor();
  return new URL(await open.getAttribute("href"));
}

describe("the fernholt scheme", () => {
  const shell = shellWithDesktop({ withBackend: false });

  test("the shell registers itself as the scheme's handler, once", async () => {
    const { desktop } = shell;
    const entry = join(desktop.dirs.data, "applications", `${applicationId}-handler.desktop`);
    const text = await waitUntil(() => {
      try {
        return readFileSync(entry, "utf8");
      } catch {
        return null;
      }
    }, "the handler entry");
    assert.match(text, /^MimeType=x-scheme-handler\/fernholt$/m);
    assert.ok(text.includes(`\nExec="${shellBinary}" %u\n`), text);
    const defaults = await waitUntil(() => {
      try {
        const list = readFileSync(join(desktop.dirs.config, "mimeapps.list"), "utf8");
        return list.includes("x-scheme-handler/fernholt=") ? list : null;
      } catch {
        return null;
      }
    }, "the scheme's default");
    assert.equal(defaults.match(/x-scheme-handler\/fernholt=/g).length, 1);
  });

  test("a second launch with a deep link shows the hidden window and opens the screen", async () => {
    const { desktop, page } = shell;
    // The screen is the signed-in frame's, whose gate may move on at once: what counts is the
    // route the deep link pushed.
    await page.execute(`
      window.__pushed = [];
      const push = history.pushState.bind(history);
      history.pushState = (state, title, url) => {
        window.__pushed.push(String(url));
        return push(state, title, url);
      };`);
    await closeMainWindow(desktop.env);
    await waitForMapState(desktop.env, "IsUnMapped");

    const second = launchShell(desktop.env, ["fernholt://specimen/abc?tab=care"]);
    assert.equal(await second.exited(), 0);
    await waitForMapState(desktop.env, "IsViewable");
    const pushed = await page.waitFor("return window.__pushed.length && window.__pushed");
    assert.deepEqual(pushed.slice(0, 1), ["/specimen/abc?tab=care"]);
  });
});

describe("the desktop sign-in", () => {
  const shell = shellWithDesktop({ withBackend: true });
  let browser;

  before(async () => {
    browser = await chromium.launch({
      executablePath: chromiumPath,
      headless: true,
      args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    });
  });

  after(() => browser?.close());

  test("Google sign-in in the shell finishes in the browser and lands on the brief", async () => {
    const { backend, desktop, page, recorder } = shell;
    const { email } = await confirmedAccount(backend, freshEmail("desktop-google"));
    await backend.sql(
      `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
              onboarding_version = 6
        WHERE user_id = (SELECT id FROM auth.users WHERE email = $1)`,
      [email],
    );

    await signedOutAt(page, "/access");
    await clickButton(page, "Continue with Google");
    const authorize = await waitUntil(
      () => recorder.opened().find((url) => url.includes("/auth/v1/authorize")),
      "the provider's page in the browser",
    );

    const tab = await (await browser.newContext()).newPage();
    tab.setDefaultTimeout(20_000);
    await tab.goto(authorize);
    await tab.getByLabel("Email").fill(email);
    await tab.getByRole("button", { name: "Continue" }).click();
    const open = tab.getByRole("link", { name: "Open Fernholt" });
    await open.waitFor();
    assert.equal(await tab.title(), "Returning to Fernholt");
    // The code left the address bar before the page handed it on.
    const address = new URL(tab.url());
    assert.equal(`${address.pathname}${address.search}`, "/auth/desktop-callback");
    await assertAccessible(tab, { label: "the return page after a sign-in" });
    const handOver = new URL(await open.getAttribute("href"));
    assert.equal(`${handOver.protocol}//${handOver.host}`, "fernholt://auth-callback");
    assert.deepEqual([...handOver.searchParams.keys()], ["code"]);

    // What the desktop does with the URL: start the handler entry's program with it.
    const second = launchShell(desktop.env, [handOver.href]);
    assert.equal(await second.exited(), 0);
    await page.waitFor("return location.pathname === '/brief'", {
      timeout: 20000,
    });
    const stored = await page.execute(
      `return localStorage.getItem(arguments[0])`,
      AUTH_STORAGE_KEY,
    );
    assert.equal(JSON.parse(stored).user.email, email);

    // A deep link of a signed-in user opens its screen for good.
    await page.execute("history.pushState(null, '', '/brief')");
    const link = launchShell(desktop.env, ["fernholt://care"]);
    assert.equal(await link.exited(), 0);
    await page.waitFor("return location.pathname === '/care'");
  });

  test("a sign-up started in the shell and confirmed in the browser ends signed in, in the shell", async () => {
    const { backend, desktop, page } = shell;
    const email = freshEmail("desktop-signup");
    await signedOutAt(page, "/signup");
    await page.waitFor(`return document.querySelector('input[type="email"]')`, {
      timeout: 20000,
    });
    await typeInto(page, "Your name", "Ada Lovelace");
    await typeInto(page, "Email", email);
    await typeInto(page, "Password", goodPassword);
    await page.execute(`
      for (const text of ["I accept the", "I am 16 or older."]) {
        const label = [...document.querySelectorAll("label")].find((l) => l.textContent.includes(text));
        (label.control ?? label.querySelector("input")).click();
      }`);
    await clickButton(page, "Create free account");
    await page.waitFor(`return document.body.textContent.includes("Verify your email.")`, {
      timeout: 20000,
    });

    const { link } = await latestMail(backend, email, { type: "signup" });
    const handOver = await confirmInBrowser(browser, link, "Confirm my email");
    const second = launchShell(desktop.env, [handOver.href]);
    assert.equal(await second.exited(), 0);
    await page.waitFor(
      `const stored = localStorage.getItem(arguments[0]);
       return stored !== null && JSON.parse(stored).user.email === arguments[1];`,
      { timeout: 20000 },
      AUTH_STORAGE_KEY,
      email,
    );
    assert.notEqual(await page.execute("return location.pathname"), "/access");
  });

  // The forgot-password screen stays up in the shell while the link is opened in the browser,
  // so it sees the recovery session arrive as well: it must send the user to the same place.
  test("a password recovery started in the shell ends on the new-password screen, in the shell", async () => {
    const { backend, desktop, page } = shell;
    const { email } = await confirmedAccount(backend, freshEmail("desktop-recovery"));
    await signedOutAt(page, "/forgot-password");
    await page.waitFor(`return document.querySelector('input[type="email"]')`, {
      timeout: 20000,
    });
    await typeInto(page, "Email", email);
    await clickButton(page, "Send reset link");

    const { link } = await latestMail(backend, email, { type: "recovery" });
    const handOver = await confirmInBrowser(browser, link, "Continue");
    const second = launchShell(desktop.env, [handOver.href]);
    assert.equal(await second.exited(), 0);
    await page.waitFor(
      `return location.pathname === '/update-password' && document.querySelector('input[type="password"]')`,
      { timeout: 20000 },
    );

    const newPassword = `${goodPassword}x`;
    await typeInto(page, "New Password", newPassword);
    await typeInto(page, "Confirm password", newPassword);
    await clickButton(page, "Update Password");
    await page.waitFor("return location.pathname !== '/update-password'", { timeout: 20000 });
    assert.equal(await page.execute("return location.pathname"), "/sanctuary");
    const signIn = await fetch(`${backend.url}/auth/v1/token?grant_type=password`, {
      method: "POST",
      headers: { "content-type": "application/json", apikey: settings.backend.anonKey },
      body: JSON.stringify({ email, password: newPassword }),
    });
    assert.equal(signIn.status, 200);
  });

  test("the return page opened without a result stays idle", async () => {
    const tab = await (await browser.newContext()).newPage();
    await tab.goto(`${shell.backend.url}/auth/desktop-callback?state=abc`);
    await tab.getByRole("heading", { name: "Nothing to do here" }).waitFor();
    assert.equal(await tab.getByRole("link").count(), 0);
    assert.equal(new URL(tab.url()).search, "?state=abc");
    await assertAccessible(tab, { label: "the idle return page" });
  });
});
