// What a new user meets before their first plant, in the browser against the real backend, at a
// narrow and a wide window and in both themes: the sign-in and sign-up screens (errors that go
// once fixed, the show-password control, the links between them), and the six onboarding steps
// (each opens at its top, the light scale in the units chosen, the reason Continue waits beside
// it, a switch that Space toggles, a summary of every answer, and "Finish later" remembered at
// the next sign-in). Every screen passes the accessibility check and leaves a screenshot.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";
import { saveScreen } from "../lib/screens.mjs";

const suite = pageSuite();

const WIDTHS = [1280, 600];
const stepHeading = (page, n) => page.getByText(`Step ${n} of 6`, { exact: true });
const cont = (page) => page.getByRole("button", { name: "Continue", exact: true });

// Paints the screen as it stands in each theme, checks it and leaves its screenshot.
async function checkInBothThemes(page, name) {
  for (const theme of ["light", "dark"]) {
    await page.evaluate(
      (value) => document.documentElement.setAttribute("data-theme", value),
      theme,
    );
    await assertAccessible(page, { label: `${name} (${theme})` });
    await saveScreen(page, `${name}-${theme}`);
  }
}

async function signIn(page, email) {
  await page.goto(`${suite.page}/access`);
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(goodPassword);
  await page.getByRole("button", { name: "Sign in" }).click();
}

// Scrolls to the page's foot and moves on, then expects the next step to open at its top.
async function continueToStep(page, n) {
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await cont(page).click();
  await stepHeading(page, n).waitFor();
  assert.equal(await page.evaluate(() => window.scrollY), 0, `step ${n} opens at its top`);
}

describe("the auth screens", () => {
  for (const width of WIDTHS) {
    test(`at ${width} px the forms help a new user and pass the accessibility check`, async () => {
      const page = await suite.newPage();
      await page.setViewportSize({ width, height: 800 });

      await page.goto(`${suite.page}/access`);
      await page.getByRole("button", { name: "Sign in" }).click();
      const emailError = page.getByText("Enter your email.");
      await emailError.waitFor();
      await checkInBothThemes(page, "auth-sign-in-errors");
      // Still malformed, the field keeps its error; fixed, the error goes.
      await page.getByLabel("Email", { exact: true }).fill("ada@example");
      assert.equal(await emailError.count(), 1);
      await page.getByLabel("Email", { exact: true }).fill("ada@example.com");
      await emailError.waitFor({ state: "detached" });
      await page.getByRole("button", { name: "Sign in" }).click();
      const passwordError = page.getByText("Enter your password.");
      await passwordError.waitFor();
      await page.getByLabel("Password", { exact: true }).fill("s");
      await passwordError.waitFor({ state: "detached" });

      const password = page.getByLabel("Password", { exact: true });
      await password.fill("secret");
      const show = page.getByRole("button", { name: "Show password" });
      await show.click();
      assert.equal(await password.getAttribute("type"), "text");
      assert.equal(await show.getAttribute("aria-pressed"), "true");
      await show.press("Space");
      assert.equal(await password.getAttribute("type"), "password");

      await page.getByRole("link", { name: "Create a free account" }).click();
      await waitForPath(page, "/signup");
      await page.getByLabel("Password", { exact: true }).fill("short");
      // The checklist names the length rule; nothing repeats it.
      assert.equal(await page.getByText(/At least 12 characters\./).count(), 1);
      await checkInBothThemes(page, "auth-sign-up");
      await page.getByRole("link", { name: "Sign in", exact: true }).click();
      await waitForPath(page, "/access");

      await page.goto(`${suite.page}/forgot-password`);
      await page.getByRole("button", { name: "Send reset link" }).waitFor();
      await checkInBothThemes(page, "auth-forgot-password");
    });
  }

  test("an address already taken says so with a link to sign in", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("taken"));
    const page = await suite.newPage();
    await page.goto(`${suite.page}/signup`);
    await page.getByLabel("Your name").fill("Ada");
    await page.getByLabel("Email", { exact: true }).fill(email);
    await page.getByLabel("Password", { exact: true }).fill(goodPassword);
    await page.getByRole("checkbox", { name: /I accept the/ }).check();
    await page.getByRole("checkbox", { name: "I am 16 or older." }).check();
    await page.getByRole("button", { name: "Create free account" }).click();
    await page.getByText("An account with this email already exists.").waitFor();
    await page.getByRole("link", { name: "Sign in instead." }).click();
    await waitForPath(page, "/access");
  });
});

describe("the first run", () => {
  for (const width of WIDTHS) {
    test(`at ${width} px every step opens at its top and "Finish later" outlasts a sign-out`, async () => {
      const { email } = await confirmedAccount(
        suite.backend,
        freshEmail(`first${width}`),
        goodPassword,
        {
          age_attested: "true",
          terms_accepted: "true",
          terms_version: "1.4",
        },
      );
      const page = await suite.newPage();
      // Short enough that every step scrolls.
      await page.setViewportSize({ width, height: 560 });
      await signIn(page, email);
      await waitForPath(page, "/onboarding");
      await stepHeading(page, 1).waitFor();
      await checkInBothThemes(page, "onboarding-1");

      await continueToStep(page, 2);
      await checkInBothThemes(page, "onboarding-2");

      await continueToStep(page, 3);
      await page.getByRole("radio", { name: "Metric" }).click();
      await checkInBothThemes(page, "onboarding-3");

      await continueToStep(page, 4);
      await page.getByRole("button", { name: "Kitchen", exact: true }).click();
      // Why Continue waits is said beside it.
      const actions = page.locator(".onboarding-step__actions");
      await actions
        .getByText("Set the light for every indoor zone, or choose Not sure, to continue.")
        .waitFor();
      assert.equal(await cont(page).isDisabled(), true);
      const light = page.getByRole("radiogroup", { name: "Light in the Kitchen" });
      const scale = await light.innerText();
      assert.match(scale, /1,000–5,000 lux/);
      assert.doesNotMatch(scale, /fc\b/);
      await checkInBothThemes(page, "onboarding-4");
      await light.getByRole("radio", { name: /^Medium/ }).click();

      await continueToStep(page, 5);
      const push = page.getByRole("switch", { name: /Push/ });
      assert.equal(await push.getAttribute("aria-checked"), "true");
      await push.focus();
      await page.keyboard.press("Space");
      assert.equal(await push.getAttribute("aria-checked"), "false");
      await page.keyboard.press("Space");
      assert.equal(await push.getAttribute("aria-checked"), "true");
      await checkInBothThemes(page, "onboarding-5");

      await continueToStep(page, 6);
      for (const row of [
        /Units\s*Metric/,
        /Local weather\s*On/,
        /Rooms\s*Kitchen \(medium\)/,
        /Reminders\s*Push \+ Email from 07:00/,
      ]) {
        await page.getByRole("button", { name: row }).waitFor();
      }
      await checkInBothThemes(page, "onboarding-6");

      // Finish later, sign out, sign in again: the wizard waits at the summary.
      await page.getByRole("button", { name: "Finish later" }).click();
      await waitForPath(page, "/sanctuary");
      await page.goto(`${suite.page}/guardian`);
      await page.getByRole("button", { name: "Sign out" }).click();
      await page
        .getByRole("group", { name: "Sign out" })
        .getByRole("button", { name: "Sign out" })
        .click();
      await waitForPath(page, "/access");
      await signIn(page, email);
      const banner = page.getByRole("button", {
        name: "Finish calibrating your sanctuary. Resume",
      });
      await banner.click();
      await waitForPath(page, "/onboarding");
      await stepHeading(page, 6).waitFor();
      await page.getByRole("button", { name: /Units\s*Metric/ }).waitFor();
    });
  }
});
