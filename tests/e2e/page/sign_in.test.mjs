// Password sign-in in the browser: the refusals as the page words them, the unconfirmed address
// and its resend, "Remember this device" (and the activity heartbeat of a new session), and a
// deliberate sign-out that leaves no notice.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";

import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { sessionKey, waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

async function signIn(page, email, password, { remember = true } = {}) {
  await page.goto(`${suite.page}/access`);
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(password);
  if (!remember) await page.getByRole("checkbox", { name: "Remember this device" }).uncheck();
  await page.getByRole("button", { name: "Sign in" }).click();
}

describe("sign-in", () => {
  test("a wrong password is refused in the page's words", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("wrong"));
    const page = await suite.newPage();
    await signIn(page, email, "Not-The-Password-1");
    await page.getByText("Invalid email or password.").waitFor();
    assert.equal(await sessionKey(page, "localStorage"), null);
  });

  test("an unconfirmed address leads to resending the confirmation", async () => {
    const email = freshEmail("pending");
    const { error } = await suite.backend.client().auth.signUp({ email, password: goodPassword });
    assert.equal(error, null);
    const page = await suite.newPage();
    await signIn(page, email, goodPassword);
    await page
      .getByText(
        "Confirm your email first: open the confirmation link in your inbox, then sign in.",
      )
      .waitFor();
    await page.getByRole("link", { name: "Resend the confirmation email" }).click();
    await waitForPath(page, "/verify-email");
    assert.equal(new URL(page.url()).searchParams.get("email"), email);
    await page.getByRole("heading", { name: "Confirm your Sanctuary email." }).waitFor();
    await page.getByRole("button", { name: "Resend verification" }).click();
    await page.getByText("Sent. Check your inbox.").waitFor();
    const mails = await (
      await fetch(`${suite.backend.url}/auth/v1/outbox.json?to=${encodeURIComponent(email)}`)
    ).json();
    assert.equal(mails.filter((mail) => mail.type === "signup").length, 2);
  });

  test("a remembered device keeps the session across a reload and the screen steps aside", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("remember"));
    const page = await suite.newPage();
    await signIn(page, email, goodPassword);
    await waitForPath(page, "/brief");
    assert.ok(await sessionKey(page, "localStorage"));
    assert.equal(await sessionKey(page, "sessionStorage"), null);
    // The activity heartbeat tells the backend once the session starts.
    const lastActive = () =>
      suite.backend.sql(
        `SELECT p.last_active_at FROM public.profiles p JOIN auth.users u ON u.id = p.user_id
          WHERE u.email = $1`,
        [email],
      );
    const deadline = Date.now() + 10_000;
    while (!(await lastActive())[0]?.last_active_at) {
      assert.ok(Date.now() < deadline, "no heartbeat reached the backend");
      await sleep(200);
    }
    await page.goto(`${suite.page}/access?next=${encodeURIComponent("/care?tab=due")}`);
    await page.waitForURL((url) => url.pathname === "/care" && url.search === "?tab=due");
  });

  test("without 'Remember this device' the session stays out of local storage", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("forget"));
    const page = await suite.newPage();
    await signIn(page, email, goodPassword, { remember: false });
    await waitForPath(page, "/brief");
    assert.ok(await sessionKey(page, "sessionStorage"));
    assert.equal(await sessionKey(page, "localStorage"), null);
    assert.equal(await page.evaluate(() => localStorage.getItem("fh.auth.remember")), "0");

    // A new browser session finds no session: the sign-in screen stays.
    const fresh = await suite.newPage();
    await fresh.goto(`${suite.page}/access`);
    await fresh.getByRole("button", { name: "Sign in" }).waitFor();
    assert.equal(new URL(fresh.url()).pathname, "/access");
  });

  test("a deliberate sign-out shows no expiry notice", async () => {
    // No age attestation: the signed-in frame asks for it and offers to sign out instead.
    const { email } = await confirmedAccount(suite.backend, freshEmail("leaver"));
    const page = await suite.newPage();
    await signIn(page, email, goodPassword);
    await page.getByRole("button", { name: "Sign out instead" }).click();
    await waitForPath(page, "/access");
    await page.getByRole("button", { name: "Sign in" }).waitFor();
    assert.equal(await page.getByText("Your session expired. Sign in again.").count(), 0);
    assert.equal(await sessionKey(page, "localStorage"), null);
  });
});
