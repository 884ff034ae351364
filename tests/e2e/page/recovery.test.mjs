// Forgotten password in the browser: the request, the e-mail from the outbox, the recovery link,
// the new-password form with its mismatch, and the new password in force afterwards.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { confirmedAccount, freshEmail, latestMail } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();
const newPassword = "Moss-Stone-4821";

describe("password recovery", () => {
  test("forgot password → e-mail → recovery link → new password", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("recover"));
    const page = await suite.newPage();
    await page.goto(`${suite.page}/access`);
    await page.getByRole("button", { name: "Forgot password?" }).click();
    await waitForPath(page, "/forgot-password");
    await page.getByRole("heading", { name: "Reset password" }).waitFor();
    await page.getByLabel("Email", { exact: true }).fill("not-an-address");
    await page.getByRole("button", { name: "Send reset link" }).click();
    await page.getByText("Enter a valid email address.").waitFor();
    await page.getByLabel("Email", { exact: true }).fill(` ${email} `);
    await page.getByRole("button", { name: "Send reset link" }).click();
    await page.getByText("Password reset email sent. Check your inbox.").waitFor();

    const { link } = await latestMail(suite.backend, email, { type: "recovery" });
    assert.equal(link.pathname, "/auth/confirm");
    assert.equal(link.searchParams.get("type"), "recovery");

    const recovery = await suite.newPage();
    await recovery.goto(link.href);
    await recovery.getByText("Password reset").waitFor();
    await recovery.getByRole("heading", { name: "Choose a new password" }).waitFor();
    await recovery.getByRole("button", { name: "Continue" }).click();
    await waitForPath(recovery, "/update-password");
    await recovery.getByRole("heading", { name: "Set a new password" }).waitFor();

    await recovery.getByLabel("New Password").fill(newPassword);
    await recovery.getByLabel("Confirm password").fill(`${newPassword}x`);
    assert.equal(
      await recovery.getByLabel("Confirm password").getAttribute("aria-invalid"),
      "true",
    );
    await recovery.getByRole("button", { name: "Update Password" }).click();
    await recovery.getByText("Passwords don't match.").waitFor();

    await recovery.getByLabel("Confirm password").fill(newPassword);
    await recovery.getByRole("button", { name: "Update Password" }).click();
    await recovery.getByText("Password updated successfully.").waitFor();
    await waitForPath(recovery, "/sanctuary");

    const client = suite.backend.client();
    const signedIn = await client.auth.signInWithPassword({ email, password: newPassword });
    assert.equal(signedIn.error, null);
  });

  test("the new-password screen without a recovery session says the link is no longer valid", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/update-password`);
    await page.getByRole("heading", { name: "This reset link is no longer valid" }).waitFor();
    await page.getByRole("link", { name: "Request a new link" }).click();
    await waitForPath(page, "/forgot-password");
  });
});
