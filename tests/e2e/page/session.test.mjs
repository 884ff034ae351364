// The session over time, against a backend whose access tokens live 10 s: a session revoked
// elsewhere ends in "Your session expired" once its token runs out, and a backend that cannot be
// reached is reported as such instead of loading for ever. (The client keeps a session whose
// refresh failed for as long as its access token is still valid, hence the waits.)
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";

import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { sessionKey, waitForPath } from "../lib/page_session.mjs";

const TOKEN_LIFETIME_S = 10;
const suite = pageSuite({ backendArgs: ["--access-token-lifetime", String(TOKEN_LIFETIME_S)] });

async function signIn(page, email) {
  await page.goto(`${suite.page}/access`);
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(goodPassword);
  await page.getByRole("button", { name: "Sign in" }).click();
  await waitForPath(page, "/brief");
}

describe("the session", () => {
  test("a session whose refresh fails ends with 'Your session expired'", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("expiry"));
    const page = await suite.newPage();
    await signIn(page, email);
    assert.ok(await sessionKey(page, "localStorage"));

    // Signing out everywhere from another device revokes the page's refresh token.
    const elsewhere = suite.backend.client();
    assert.equal(
      (await elsewhere.auth.signInWithPassword({ email, password: goodPassword })).error,
      null,
    );
    assert.equal((await elsewhere.auth.signOut({ scope: "global" })).error, null);

    // The next refresh the page makes on its own fails; the page is signed out and says why.
    await page.getByText("Your session expired. Sign in again.").waitFor({ timeout: 90_000 });
    await waitForPath(page, "/access");
    assert.equal(await sessionKey(page, "localStorage"), null);
  });

  test("with the backend stopped the session read reports it unreachable, and recovers", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("offline"));
    const page = await suite.newPage();
    await signIn(page, email);

    await suite.stopBackend();
    await sleep(TOKEN_LIFETIME_S * 1000);
    try {
      await page.goto(`${suite.page}/update-password`);
      await page.getByRole("heading", { name: "Update Password" }).waitFor({ timeout: 60_000 });
      await page
        .getByText("The sanctuary is unreachable. Check your connection and try again.")
        .waitFor();
      // The session is kept for when the backend is back.
      assert.ok(await sessionKey(page, "localStorage"));
    } finally {
      await suite.startBackendAgain();
    }
    // The client answers a refresh that just failed from memory for a minute before it asks the
    // backend again, so "Try again" may need pressing more than once.
    const form = page.getByRole("heading", { name: "Set a new password" });
    const deadline = Date.now() + 120_000;
    while (!(await form.isVisible())) {
      assert.ok(Date.now() < deadline, "the session was not read again");
      await page.getByRole("button", { name: "Try again" }).click();
      await form.waitFor({ timeout: 5_000 }).catch(() => {});
    }
  });
});
