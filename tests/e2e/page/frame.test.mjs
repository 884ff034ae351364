// The page's frame in the browser against the real backend: the way back after signing in, the
// age gate and the row it writes, the sidebar, the command palette and the theme across reloads,
// document titles, the not-found and edge pages, and the routes that only redirect.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

async function profileOf(email) {
  const [row] = await suite.backend.sql(
    `SELECT p.* FROM public.profiles p JOIN auth.users u ON u.id = p.user_id WHERE u.email = $1`,
    [email],
  );
  return row;
}

// An account past both gates, with the interface tier given.
async function readyAccount(label, tier = "steward") {
  const { email } = await confirmedAccount(suite.backend, freshEmail(label));
  await suite.backend.sql(
    `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
            onboarding_version = 6, interface_tier = $2
      WHERE user_id = (SELECT id FROM auth.users WHERE email = $1)`,
    [email, tier],
  );
  return email;
}

async function fillSignIn(page, email) {
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(goodPassword);
  await page.getByRole("button", { name: "Sign in" }).click();
}

async function signedIn(label, tier) {
  const email = await readyAccount(label, tier);
  const page = await suite.newPage();
  await page.goto(`${suite.page}/access`);
  await fillSignIn(page, email);
  await waitForPath(page, "/brief");
  // The frame (and with it the palette's keys) mounts once the gates have read the profile.
  await sidebar(page).waitFor();
  return { page, email };
}

const sidebar = (page) => page.getByRole("navigation", { name: "Sanctuary navigation" });

// The sidebar's width once its transition has run.
const settledWidth = (nav) =>
  nav.evaluate(async (element) => {
    await Promise.all(element.getAnimations({ subtree: true }).map((motion) => motion.finished));
    return element.getBoundingClientRect().width;
  });

describe("the way in", () => {
  test("an anonymous visit to a signed-in page signs in and returns with its query", async () => {
    const email = await readyAccount("return");
    const page = await suite.newPage();
    await page.goto(`${suite.page}/care?filter=due`);
    await page.waitForURL(
      (url) => url.pathname === "/access" && url.searchParams.get("next") === "/care?filter=due",
    );
    await fillSignIn(page, email);
    await page.waitForURL((url) => url.pathname === "/care" && url.search === "?filter=due");
    await sidebar(page).waitFor();
    assert.equal(await page.title(), "Care · Fernholt");
  });

  test("the signed-in frame's title leaves with it", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/brief`);
    await waitForPath(page, "/access");
    await page.getByRole("button", { name: "Sign in" }).waitFor();
    assert.equal(await page.title(), "Fernholt");
  });

  test("the watering shortcut sends an anonymous visitor to sign in for the same path", async () => {
    const page = await suite.newPage();
    await page.goto(`${suite.page}/water/0b9f6c3e-1d2a-4c5b-8e7f-9a0b1c2d3e4f`);
    await page.waitForURL(
      (url) =>
        url.pathname === "/access" &&
        url.searchParams.get("next") === "/water/0b9f6c3e-1d2a-4c5b-8e7f-9a0b1c2d3e4f",
    );
  });
});

describe("the age gate", () => {
  test("refuses until both boxes are ticked, then writes the attestation", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("age"));
    assert.equal((await profileOf(email)).age_attested_at, null);
    const page = await suite.newPage();
    await page.goto(`${suite.page}/access`);
    await fillSignIn(page, email);

    await page.getByRole("heading", { name: "Before you continue" }).waitFor();
    await page.getByText("One more thing").waitFor();
    // The gate comes first: onboarding waits behind it.
    assert.equal(new URL(page.url()).pathname, "/brief");
    const confirm = page.getByRole("button", { name: "Confirm and continue" });

    await confirm.click();
    await page
      .getByText("You must accept the Terms of Service and Privacy Policy to create an account.")
      .waitFor();
    await page.getByRole("checkbox", { name: /I accept the Terms of Service/ }).check();
    await confirm.click();
    await page.getByText("Confirm you're 16 or older to continue.").waitFor();
    assert.equal((await profileOf(email)).age_attested_at, null);

    await page.getByRole("checkbox", { name: "I am 16 or older." }).check();
    const before = Date.now();
    await confirm.click();
    // Past the gate, an account that never finished onboarding is sent there.
    await waitForPath(page, "/onboarding");
    const row = await profileOf(email);
    assert.equal(row.terms_version, "1.4");
    for (const column of ["age_attested_at", "terms_accepted_at"]) {
      assert.ok(row[column] instanceof Date, column);
      assert.ok(Math.abs(row[column].getTime() - before) < 60_000, column);
    }
  });

  test("links to the documents it asks to accept", async () => {
    const { email } = await confirmedAccount(suite.backend, freshEmail("age-links"));
    const page = await suite.newPage();
    await page.goto(`${suite.page}/access`);
    await fillSignIn(page, email);
    await page.getByText("Read them first:").waitFor();
    const links = page.locator(".gate-card__links a");
    assert.deepEqual(
      await links.evaluateAll((anchors) => anchors.map((a) => a.getAttribute("href"))),
      ["/legal/terms", "/legal/privacy"],
    );
  });
});

describe("the sidebar", () => {
  test("starts as a rail, expands, and follows its start-up mode across reloads", async () => {
    const { page } = await signedIn("sidebar");
    const nav = sidebar(page);
    await nav.getByRole("button", { name: "Expand sidebar" }).click();
    await nav.getByRole("button", { name: "Collapse sidebar" }).waitFor();
    assert.equal(await settledWidth(nav), 248);
    assert.equal(await page.evaluate(() => localStorage.getItem("fh.web.sidebar.collapsed")), "0");

    // The default start-up mode is collapsed, whatever was chosen last.
    await page.reload();
    await nav.getByRole("button", { name: "Expand sidebar" }).waitFor();
    assert.equal(await settledWidth(nav), 76);

    // "remember" keeps the last choice.
    await nav.getByRole("button", { name: "Expand sidebar" }).click();
    await page.evaluate(() => localStorage.setItem("fh.web.sidebar.startup", "remember"));
    await page.reload();
    await nav.getByRole("button", { name: "Collapse sidebar" }).waitFor();
  });

  for (const [tier, shown] of [
    ["curator", true],
    ["steward", false],
    ["seedling", false],
  ]) {
    test(`the care group's sub-pages follow the ${tier} tier`, async () => {
      const { page } = await signedIn(`tier-${tier}`, tier);
      const nav = sidebar(page);
      await nav.getByRole("button", { name: "Expand sidebar" }).click();
      await nav.getByRole("link", { name: "Brief" }).waitFor();
      if (shown) await nav.getByRole("link", { name: "Propagation" }).waitFor();
      assert.equal(await nav.getByRole("link", { name: "Propagation" }).count(), shown ? 1 : 0);
      assert.equal(await nav.getByRole("link", { name: "Sensors" }).count(), shown ? 1 : 0);
    });
  }
});

describe("the command palette", () => {
  test("Ctrl+K opens it, typing filters, the keys move and open, and it toggles", async () => {
    const { page } = await signedIn("palette");
    const dialog = page.getByRole("dialog", { name: "Command palette" });
    await page.keyboard.press("Control+k");
    const input = dialog.getByRole("combobox", { name: "Command palette" });
    await input.waitFor();

    await input.fill("zzz no such page");
    await dialog.getByText("Nothing matches that.").waitFor();

    await input.fill("report");
    const selected = dialog.getByRole("option", { selected: true });
    await selected.getByText("Report a problem").waitFor();

    await input.fill("brief");
    await selected.getByText("Brief", { exact: true }).waitFor();
    const options = await dialog.getByRole("option").count();
    // Up from the first row wraps to the last, down from there back to the first.
    await input.press("ArrowUp");
    assert.equal(
      await dialog
        .getByRole("option")
        .nth(options - 1)
        .getAttribute("aria-selected"),
      "true",
    );
    await input.press("ArrowDown");
    await selected.getByText("Brief", { exact: true }).waitFor();

    await input.fill("propag");
    await selected.getByText("Propagation").waitFor();
    await input.press("Enter");
    await waitForPath(page, "/propagation");
    await dialog.waitFor({ state: "detached" });
    assert.equal(await page.title(), "Propagation · Fernholt");

    await page.keyboard.press("Control+k");
    await input.waitFor();
    await page.keyboard.press("Control+k");
    await dialog.waitFor({ state: "detached" });
  });
});

describe("the theme", () => {
  const rootTheme = (page) =>
    page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      scheme: document.documentElement.style.colorScheme,
      meta: document.querySelector('meta[name="theme-color"]')?.getAttribute("content"),
    }));

  test("the button cycles system, light, dark, and the choice holds across reloads", async () => {
    const page = await suite.newPage();
    await page.emulateMedia({ colorScheme: "light" });
    await page.goto(`${suite.page}/legal`);
    await page.getByRole("button", { name: "Theme: System" }).click();
    await page.getByRole("button", { name: "Theme: Light" }).click();
    await page.getByRole("button", { name: "Theme: Dark" }).waitFor();
    // The root changes inside a view transition's update, a frame after the button's label.
    await page.waitForFunction(() => document.documentElement.dataset.theme === "dark");
    assert.deepEqual(await rootTheme(page), { theme: "dark", scheme: "dark", meta: "#070d0c" });
    assert.equal(await page.evaluate(() => localStorage.getItem("fh.theme.preference")), "dark");

    await page.reload();
    await page.getByRole("button", { name: "Theme: Dark" }).waitFor();
    assert.deepEqual(await rootTheme(page), { theme: "dark", scheme: "dark", meta: "#070d0c" });
  });

  test("'system' follows the system's scheme, and a stored value that is none counts as it", async () => {
    const page = await suite.newPage();
    await page.emulateMedia({ colorScheme: "dark" });
    await page.goto(`${suite.page}/legal`);
    await page.evaluate(() => localStorage.setItem("fh.theme.preference", "blue"));
    await page.reload();
    await page.getByRole("button", { name: "Theme: System" }).waitFor();
    assert.deepEqual(await rootTheme(page), { theme: "dark", scheme: "dark", meta: "#070d0c" });

    await page.emulateMedia({ colorScheme: "light" });
    await page.waitForFunction(() => document.documentElement.dataset.theme === "light");
    assert.deepEqual(await rootTheme(page), { theme: "light", scheme: "light", meta: "#f9fafb" });
  });
});

describe("the edge pages", () => {
  const EDGE = [
    {
      path: "/offline",
      badge: "Offline · cached sanctuary",
      kicker: "Connection lost",
      title: "You're off-signal. Your Sanctuary is here.",
      body: "You're offline. What's already on screen stays readable, but new photos, care logs and edits can't be saved until you reconnect and try again.",
      links: [["Continue offline", "/sanctuary"]],
      buttons: ["Try again"],
    },
    {
      path: "/engine-down",
      badge: "Diagnostic engine · 503",
      title: "The diagnostic engine is unreachable.",
      body: "Plant identification and diagnosis can't be reached right now. Your plants, care logs and reminders aren't affected. Try again in a few minutes.",
      links: [["Email support", "mailto:support@fernholt.invalid"]],
      buttons: ["Try again"],
    },
    {
      path: "/locked-out",
      badge: "Guardian Clearance · Revoked",
      kicker: "Sanctuary preserved · no specimen deaccessioned",
      title: "Your Guardian Clearance is revoked.",
      body: "This account can't open its Sanctuary right now. Nothing has been deleted: your plants and their history are kept. Email support to get back in.",
      links: [
        ["Email support", "mailto:support@fernholt.invalid"],
        ["Use another account", "/access"],
      ],
      buttons: [],
    },
    {
      path: "/no/such/page",
      badge: "Error · 404",
      kicker: "Unresolved path",
      title: "This specimen is not in the index.",
      body: "The address you followed leads to a vacant pot. It may have been re-cataloged, deaccessioned, or you may have arrived from a dormant link.",
      links: [
        ["Return to overview", "/"],
        ["Read the blog", "/blog"],
        ["The blog", "/blog"],
        ["About", "/about"],
      ],
      buttons: [],
      extra: ["While you're here", "Field notes & plant science", "Specimen plate · 04 / 04"],
    },
  ];

  for (const edge of EDGE) {
    test(`${edge.path} shows its texts, actions and title, and is not indexed`, async () => {
      const page = await suite.newPage();
      await page.goto(`${suite.page}${edge.path}`);
      await page.getByRole("heading", { level: 1, name: edge.title }).waitFor();
      for (const text of [edge.badge, edge.kicker, edge.body, ...(edge.extra ?? [])]) {
        if (text) await page.getByText(text, { exact: true }).waitFor();
      }
      for (const [name, href] of edge.links) {
        const link = page.getByRole("link", { name, exact: true });
        const hrefs = await link.evaluateAll((anchors) =>
          anchors.map((a) => a.getAttribute("href")),
        );
        assert.ok(
          hrefs.some((value) => value === href || value?.startsWith(`${href}?`)),
          `${name} → ${hrefs}`,
        );
      }
      for (const name of edge.buttons) await page.getByRole("button", { name }).waitFor();
      assert.equal(await page.title(), `${edge.title} | Fernholt`);
      assert.equal(await page.locator('meta[name="robots"]').getAttribute("content"), "noindex");
      // The public frame without its footer.
      assert.equal(await page.locator("footer").count(), 0);
    });
  }

  test("'Try again' with no history goes to the collection", async () => {
    const { page: signedInTab } = await signedIn("try-again");
    // A new tab of the same browser: signed in, with nothing to go back to.
    const page = await signedInTab.context().newPage();
    await page.goto(`${suite.page}/offline`);
    await page.getByRole("button", { name: "Try again" }).click();
    await waitForPath(page, "/sanctuary");
  });
});

describe("the redirect routes", () => {
  test("each replaces the address with its target", async () => {
    const { page } = await signedIn("redirects");
    for (const [from, to] of [
      ["/specimens", "/sanctuary"],
      ["/insights", "/brief"],
      ["/upcoming-events", "/care"],
      ["/journal", "/blog"],
      ["/journal/spring-repotting", "/blog"],
      ["/account/profile", "/guardian?section=profile"],
      ["/account/preferences", "/guardian?section=preferences"],
      ["/account/privacy", "/guardian?section=privacy"],
      ["/account/notifications", "/guardian?section=notifications"],
    ]) {
      await page.goto(`${suite.page}${from}`);
      await page.waitForURL((url) => url.pathname + url.search === to);
    }
  });
});
