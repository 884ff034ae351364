// Provider sign-in in the browser: the page sends the browser to the backend's local identity
// page (standing in for Google and Apple), which returns a code that the page exchanges (PKCE)
// for a session. A sign-up through a provider records the product-news choice made on the
// sign-up screen; a refusal on the identity page leaves the guardian signed out.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { freshEmail } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { AUTH_STORAGE_KEY, sessionKey } from "../lib/page_session.mjs";

const suite = pageSuite();

async function toIdentityPage(page, from, button, prepare = async () => {}) {
  await page.goto(`${suite.page}${from}`);
  await prepare();
  await page.getByRole("button", { name: button }).click();
  await page.getByRole("button", { name: "Continue" }).waitFor();
  assert.equal(new URL(page.url()).origin, suite.backend.url);
}

async function answerIdentityPage(page, email, name = "") {
  await page.getByLabel("Email").fill(email);
  await page.getByLabel("Name").fill(name);
  await page.getByRole("button", { name: "Continue" }).click();
  await page.waitForURL((url) => url.origin === suite.page && url.pathname === "/sanctuary");
  await page.waitForFunction((key) => localStorage.getItem(key) !== null, AUTH_STORAGE_KEY);
  // The code is spent and does not stay in the address.
  await page.waitForURL((url) => !url.searchParams.has("code"));
  return JSON.parse(await sessionKey(page, "localStorage"));
}

const consents = (email) =>
  suite.backend.sql(
    `SELECT c.purpose, c.marketing_granted, c.policy_version, c.source
       FROM public.consent_events c JOIN auth.users u ON u.id = c.user_id WHERE u.email = $1`,
    [email],
  );

describe("provider sign-in", () => {
  test("Google from the sign-in screen: identity page → code → session", async () => {
    const page = await suite.newPage();
    const email = freshEmail("google");
    await toIdentityPage(
      page,
      `/access?next=${encodeURIComponent("/care")}`,
      "Continue with Google",
    );
    await page.getByText(/standing in for Google/).waitFor();
    const session = await answerIdentityPage(page, email, "Ada Lovelace");
    assert.equal(session.user.email, email);
    assert.equal(session.user.app_metadata.provider, "google");
    assert.equal(session.user.user_metadata.full_name, "Ada Lovelace");
    // The return address waits until the signed-in frame's age gate is passed.
    const kept = await page.evaluate(() => sessionStorage.getItem("fh.auth.oauthReturn"));
    assert.equal(JSON.parse(kept).next, "/care");
    // No product news was asked for: nothing recorded, and the intent is gone.
    assert.deepEqual(await consents(email), []);
    assert.equal(
      await page.evaluate(() => localStorage.getItem("fh.auth.oauthSignUpIntent")),
      null,
    );
  });

  test("Apple from the sign-up screen records the product-news consent of the new account", async () => {
    const page = await suite.newPage();
    const email = freshEmail("apple");
    await toIdentityPage(page, "/signup", "Continue with Apple", () =>
      page.getByRole("checkbox", { name: /Email me product news/ }).check(),
    );
    await answerIdentityPage(page, email);
    const deadline = Date.now() + 10_000;
    while ((await consents(email)).length === 0 && Date.now() < deadline) {
      await new Promise((wait) => setTimeout(wait, 200));
    }
    assert.deepEqual(await consents(email), [
      {
        purpose: "marketing_email",
        marketing_granted: true,
        policy_version: "marketing-1",
        source: "signup",
      },
    ]);
  });

  test("refusing on the identity page leaves the guardian signed out", async () => {
    const page = await suite.newPage();
    await toIdentityPage(page, "/access", "Continue with Google");
    await page.getByRole("button", { name: "Refuse" }).click();
    await page.waitForURL((url) => url.origin === suite.page);
    await page.goto(`${suite.page}/access`);
    await page.getByRole("button", { name: "Sign in" }).waitFor();
    assert.equal(await sessionKey(page, "localStorage"), null);
  });
});
