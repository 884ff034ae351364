// Sign-up in the browser through the confirmation e-mail: the verify panel, the link from the
// backend's outbox, "Confirm my email", and a signed-in page afterwards.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { confirmedAccount, freshEmail, goodPassword, latestMail } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { sessionKey, waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

describe("sign-up", () => {
  test("the confirmation e-mail's link signs the new guardian in", async () => {
    const page = await suite.newPage();
    const email = freshEmail("signup");
    await page.goto(`${suite.page}/signup`);
    await page.getByLabel("Your name").fill("Ada Lovelace");
    await page.getByLabel("Email", { exact: true }).fill(email);
    await page.getByLabel("Password", { exact: true }).fill("short");
    await page.getByText("Strength: Weak").waitFor();
    await page.getByRole("button", { name: "Create free account" }).click();
    await page.getByText("Use at least 12 characters.").waitFor();

    await page.getByLabel("Password", { exact: true }).fill(goodPassword);
    await page.getByText("Strength: Strong").waitFor();
    await page.getByRole("button", { name: "Create free account" }).click();
    await page
      .getByText("You must accept the Terms of Service and Privacy Policy to create an account.")
      .waitFor();
    await page.getByRole("checkbox", { name: /I accept the/ }).check();
    await page.getByRole("checkbox", { name: "I am 16 or older." }).check();
    await page.getByRole("button", { name: "Create free account" }).click();

    await page.getByRole("heading", { name: "Verify your email." }).waitFor();
    await page.getByText(`Link sent to ${email}. Check your inbox in 1–2 minutes.`).waitFor();
    await page.getByRole("button", { name: "I verified" }).click();
    await page.getByText(/^Still unverified\. Open the link in the confirmation email/).waitFor();

    const { mail, link } = await latestMail(suite.backend, email, { type: "signup" });
    assert.equal(mail.to, email);
    assert.equal(link.origin, suite.page);
    assert.equal(link.pathname, "/auth/confirm");

    // Opening the link verifies nothing until the button is pressed.
    const confirmPage = await suite.newPage();
    await confirmPage.goto(link.href);
    await confirmPage.getByText("Almost there").waitFor();
    await confirmPage.getByRole("heading", { name: "Confirm your email" }).waitFor();
    await confirmPage.reload();
    await confirmPage.getByRole("button", { name: "Confirm my email" }).click();
    await waitForPath(confirmPage, "/sanctuary");
    assert.ok(await sessionKey(confirmPage, "localStorage"));

    const [profile] = await suite.backend.sql(
      `SELECT p.display_name, p.age_attested_at IS NOT NULL AS attested, p.terms_version
         FROM public.profiles p JOIN auth.users u ON u.id = p.user_id WHERE u.email = $1`,
      [email],
    );
    assert.deepEqual(profile, {
      display_name: "Ada Lovelace",
      attested: true,
      terms_version: "1.4",
    });

    // The link works once.
    const again = await suite.newPage();
    await again.goto(link.href);
    await again.getByRole("button", { name: "Confirm my email" }).click();
    await again.getByRole("heading", { name: "This link can't be used" }).waitFor();
    await again
      .getByText(
        "It has expired or has already been used. If you already confirmed your email, just sign in.",
      )
      .waitFor();
  });

  test("an address already registered is refused at the e-mail field", async () => {
    const page = await suite.newPage();
    const email = freshEmail("twice");
    await confirmedAccount(suite.backend, email);
    await page.goto(`${suite.page}/signup`);
    await page.getByLabel("Your name").fill("Ada");
    await page.getByLabel("Email", { exact: true }).fill(email);
    await page.getByLabel("Password", { exact: true }).fill(goodPassword);
    await page.getByRole("checkbox", { name: /I accept the/ }).check();
    await page.getByRole("checkbox", { name: "I am 16 or older." }).check();
    await page.getByRole("button", { name: "Create free account" }).click();
    await page.getByText("An account with this email already exists. Sign in instead.").waitFor();
    assert.equal(
      await page.getByLabel("Email", { exact: true }).getAttribute("aria-invalid"),
      "true",
    );
  });
});
