// The public pages in the browser: each address is one styled page with its own title and real
// content, whether it is loaded directly or reached by a click, at a narrow and a wide window,
// in both themes, with no blocking accessibility finding.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";
import { saveScreen, showInTheme } from "../lib/screens.mjs";

const suite = pageSuite();

// Address, document title, the footer or navigation link that leads there, and a phrase the
// page must hold (the documents a user accepts state what they promise).
const PAGES = [
  ["/legal/terms", "Terms of Service", "Terms of Service", "You must be 16 or older"],
  ["/legal/privacy", "Privacy Policy", "Privacy Policy", "kept for 30 days"],
  ["/legal", "Legal", "Legal", "The agreement for using Fernholt."],
  ["/about", "About Fernholt", "About", "Where your data lives"],
  ["/blog", "Blog", "Blog", "There are no posts here yet."],
  ["/help", "Help centre", "Help", "Forgot your password?"],
  ["/download", "Download", "Download", "Fernholt for the Linux desktop, version"],
  ["/changelog", "What's new", "What's new", "Version"],
];

// What a reader sees of a page: its title, its heading and its text.
const pageContent = (page) =>
  page.evaluate(() => ({
    title: document.title,
    heading: document.querySelector("main h1")?.textContent,
    text: document.querySelector("main article")?.textContent ?? "",
    styled: getComputedStyle(document.body).fontFamily !== "",
  }));

describe("public pages", () => {
  test("the privacy policy names what is stored, for how long, and who else is asked", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/legal/privacy`);
    await page.getByRole("heading", { level: 1, name: "Privacy Policy" }).waitFor();
    for (const heading of [
      "Where your data is",
      "What is stored",
      "How long it is kept",
      "Outside services",
      "Export and deletion",
    ]) {
      await page.getByRole("heading", { level: 2, name: heading }).waitFor();
    }
    const text = await page.locator("main article").textContent();
    for (const phrase of ["Open-Meteo forecast", "Open-Meteo geocoding", "outbox", "Sessions"]) {
      assert.ok(text.includes(phrase), phrase);
    }
  });

  for (const width of [1280, 600]) {
    test(`at ${width} px a full load and a click show the same page, in both themes`, async () => {
      const page = await suite.newPage();
      await page.setViewportSize({ width, height: 900 });
      for (const [path, heading, link, phrase] of PAGES) {
        await page.goto(`${suite.page}${path}`);
        await page.getByRole("heading", { level: 1, name: heading }).waitFor();
        const loaded = await pageContent(page);
        assert.equal(loaded.title, `${heading} · Fernholt`, path);
        assert.ok(loaded.text.includes(phrase), `${path} says "${phrase}"`);

        await page.goto(`${suite.page}/`);
        await page.getByRole("link", { name: link, exact: true }).first().click();
        await page.waitForURL(`${suite.page}${path}`);
        await page.getByRole("heading", { level: 1, name: heading }).waitFor();
        assert.deepEqual(await pageContent(page), loaded, `${path} by a click`);

        for (const theme of ["light", "dark"]) {
          await showInTheme(page, theme);
          await page.getByRole("heading", { level: 1, name: heading }).waitFor();
          await assertAccessible(page, { label: `${path} ${theme} ${width}px` });
          await saveScreen(page, `public${path.replaceAll("/", "-")}-${theme}`);
        }
        await showInTheme(page, "system");
      }
    });
  }

  test("the sign-up form's legal links open the documents it asks to accept", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/signup`);
    for (const [name, path] of [
      ["Terms of Service", "/legal/terms"],
      ["Privacy Policy", "/legal/privacy"],
    ]) {
      assert.equal(await page.getByRole("link", { name }).getAttribute("href"), path);
    }
  });

  test("a signed-in reader is offered the way back in, on a page and on a missing one", async () => {
    const { page } = await signedInPastOnboarding(suite, "reader");
    for (const path of ["/legal/privacy", "/no-such-page"]) {
      await page.goto(`${suite.page}${path}`);
      const back = page.getByRole("link", { name: "Open your sanctuary" });
      await back.waitFor();
      assert.equal(await page.getByRole("link", { name: "Sign in", exact: true }).count(), 0);
      await assertAccessible(page, { label: `${path} signed in` });
      await back.click();
      await waitForPath(page, "/brief");
    }
  });

  test("the page names its icons, and the icon is served", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/about`);
    const icons = await page.evaluate(() =>
      [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")].map(
        (link) => link.href,
      ),
    );
    assert.ok(icons.length > 0, "the page links an icon");
    for (const icon of [...icons, `${suite.page}/favicon.ico`]) {
      const answer = await page.request.get(icon);
      assert.equal(answer.status(), 200, icon);
      assert.match(answer.headers()["content-type"] ?? "", /^image\//, icon);
    }
  });
});
