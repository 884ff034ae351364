// A plant added in the real shell is still there after the shell quits and starts again: the
// grow wizard writes it to the real backend, and the restarted shell, still signed in, opens it.
// The page in the shell carries the backend address of config/settings.json, so the real
// backend is started on exactly that port.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { makeTempRoot, startBackend } from "../../conformance/lib/backend.mjs";
import { startDesktopSession } from "../lib/desktop_session.mjs";
import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { portIsFree } from "../lib/page_build.mjs";
import { Session, startDriver } from "../lib/webdriver.mjs";
import {
  pageOrigin,
  quitShell,
  repoRoot,
  shellBinary,
  waitForShellGone,
  webkitChildLinger,
} from "../lib/shell.mjs";

const settings = JSON.parse(readFileSync(join(repoRoot, "config/settings.json"), "utf8"));
const backendPort = Number(new URL(settings.backend.url).port);

// Types into the element through WebDriver, so the page sees real key presses.
async function typeInto(page, selector, text, using = "css selector") {
  const element = await page.command("POST", "/element", {
    using,
    value: selector,
  });
  await page.command("POST", `/element/${Object.values(element)[0]}/value`, {
    text,
  });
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

// textContent, not innerText: the step line is shown in capitals.
const stepShown = (page, n) =>
  page.waitFor(
    `return document.body.textContent.includes(arguments[0])`,
    { timeout: 20000 },
    `Step ${n} of 4`,
  );

describe("plants in the shell", () => {
  let desktop, driver, backend, tempRoot;

  before(async () => {
    if (!(await portIsFree(backendPort))) {
      throw new Error(
        `port ${backendPort}, where the page in the shell expects its backend, is taken`,
      );
    }
    tempRoot = await makeTempRoot();
    backend = await startBackend({
      dataDir: join(tempRoot, "data"),
      args: ["--port", String(backendPort)],
    });
    desktop = await startDesktopSession();
    driver = await startDriver(desktop.env);
  });

  after(async () => {
    driver?.process.kill();
    await desktop?.stop();
    await backend?.stop();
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

  test("a plant added through the grow wizard is there after a restart", async () => {
    const { email } = await confirmedAccount(backend, freshEmail("shell-grow"));
    await backend.sql(
      `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
              onboarding_version = 6
        WHERE user_id = (SELECT id FROM auth.users WHERE email = $1)`,
      [email],
    );

    const first = await openShell();
    let specimenId;
    try {
      await first.navigate(`${pageOrigin}/access`);
      await first.waitFor(`return document.querySelector('input[type="email"]')`, {
        timeout: 20000,
      });
      await typeInto(first, 'input[type="email"]', email);
      await typeInto(first, 'input[type="password"]', goodPassword);
      await clickButton(first, "Sign in");
      await first.waitFor("return location.pathname === '/brief'", {
        timeout: 20000,
      });

      await first.navigate(`${pageOrigin}/grow`);
      await stepShown(first, 1);
      await clickButton(first, "Add a plant you already have");
      await stepShown(first, 2);
      const labelled = (label) => `//input[@id=//label[normalize-space()="${label}"]/@for]`;
      await typeInto(first, labelled("Display name"), "Desk fern", "xpath");
      await typeInto(first, labelled("Scientific name"), "Nephrolepis exaltata", "xpath");
      await clickButton(first, "Continue");
      await stepShown(first, 3);
      await clickButton(first, "Continue");
      await stepShown(first, 4);
      await clickButton(first, "Add to sanctuary");
      specimenId = await first.waitFor(
        `return /^\\/specimen\\/([0-9a-f-]{36})$/.exec(location.pathname)?.[1]`,
        { timeout: 20000 },
      );
      const [row] = await backend.sql(
        `SELECT display_name, scientific_name, dna->'growth'->>'origin' AS origin
           FROM public.specimens_v4 WHERE id = $1`,
        [specimenId],
      );
      assert.deepEqual(row, {
        display_name: "Desk fern",
        scientific_name: "Nephrolepis exaltata",
        origin: "owned",
      });
    } finally {
      await quit(first);
    }

    const second = await openShell();
    try {
      await second.navigate(`${pageOrigin}/specimen/${specimenId}`);
      await second.waitFor(`return document.body.textContent.includes("Desk fern")`, {
        timeout: 20000,
      });
      assert.equal(await second.execute("return location.pathname"), `/specimen/${specimenId}`);
    } finally {
      await quit(second);
    }
  });
});
