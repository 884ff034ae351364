// The settings hub in the browser against the real backend: the profile, the care preferences,
// privacy (sessions, the export archive, deleting the account) and feedback, with the page's
// own messages and the rows each change writes.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { drawnPng, goodPassword, signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { startGeocodingFixture } from "../lib/geocoding_fixture.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";
import { saveScreen } from "../lib/screens.mjs";

const suite = pageSuite();

async function profileOf(email) {
  const [row] = await suite.backend.sql(
    `SELECT p.* FROM public.profiles p JOIN auth.users u ON u.id = p.user_id WHERE u.email = $1`,
    [email],
  );
  return row;
}

async function openSection(page, section, heading) {
  await page.goto(`${suite.page}/guardian?section=${section}`);
  await page.getByRole("heading", { name: heading, exact: true }).waitFor();
}

// The switch shows the written value once the cache holds it, a moment after the click.
async function flip(page, name, checked) {
  await page.getByRole("switch", { name }).click();
  await page.getByRole("switch", { name, checked }).waitFor();
}

async function eventually(check, what) {
  const deadline = Date.now() + 10_000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`never happened: ${what}`);
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

describe("the hub", () => {
  test("search narrows the menu, and later sections name themselves", async () => {
    const { page } = await signedInPastOnboarding(suite, "hub");
    await page.goto(`${suite.page}/guardian`);
    await page.getByRole("heading", { name: "Settings", exact: true }).waitFor();
    // A wide window shows the profile beside the menu when no section is named.
    await page.getByRole("heading", { name: "Profile", exact: true }).waitFor();
    const menu = page.getByRole("navigation", { name: "Settings" });
    await page.getByRole("searchbox", { name: "Search settings" }).fill("  EXPORTS ");
    await menu.getByRole("button", { name: /Privacy & data/ }).waitFor();
    assert.equal(await menu.getByRole("button").count(), 1);
    await page.getByRole("searchbox", { name: "Search settings" }).fill("zzz");
    await page.getByText("No settings match that.").waitFor();
    await page.getByRole("button", { name: "Clear search" }).click();
    await menu.getByRole("button", { name: /Notifications/ }).click();
    await page.waitForURL((url) => url.search === "?section=notifications");
    await page.getByText("Notifications arrives in a later release.").waitFor();
  });

  test("the everyday words find their section, in the hub's search and in the palette", async () => {
    const { page } = await signedInPastOnboarding(suite, "words");
    await page.goto(`${suite.page}/guardian`);
    const menu = page.getByRole("navigation", { name: "Settings" });
    const search = page.getByRole("searchbox", { name: "Search settings" });
    const cases = [
      ["password", "Profile"],
      ["theme", "Profile"],
      ["delete account", "Privacy & data"],
      ["export", "Privacy & data"],
      ["sessions", "Privacy & data"],
    ];
    for (const [words, section] of cases) {
      await search.fill(words);
      await menu.getByRole("button", { name: new RegExp(section) }).waitFor();
      assert.equal(await menu.getByRole("button").count(), 1, words);
    }

    const dialog = page.getByRole("dialog", { name: "Command palette" });
    for (const [words, section] of cases) {
      await page.keyboard.press("Control+k");
      const input = dialog.getByRole("combobox", { name: "Command palette" });
      await input.fill(words);
      await dialog
        .getByRole("option", { name: new RegExp(section) })
        .first()
        .waitFor();
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
    }
  });

  test("at 600 px the settings and signing out are reachable without the palette", async () => {
    const { page } = await signedInPastOnboarding(suite, "reach");
    await page.setViewportSize({ width: 600, height: 800 });
    await page.getByRole("link", { name: "Guardian Clearance, Settings" }).click();
    await page.waitForURL((url) => url.pathname === "/guardian");
    await page.getByRole("button", { name: "Sign out" }).click();
    const confirm = page.getByRole("group", { name: "Sign out" });
    await confirm.waitFor();
    // The confirmation shows where the user is looking, inside the column.
    const fits = await confirm.evaluate((element) => {
      const box = element.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth;
    });
    assert.equal(fits, true);
    await assertAccessible(page, {
      label: "settings at 600 px, asking to sign out",
    });
    await confirm.getByRole("button", { name: "Sign out" }).click();
    await page.waitForURL((url) => url.pathname === "/access");
  });

  test("every section passes the accessibility check at 600 and 1280 px in both themes", async () => {
    const { page } = await signedInPastOnboarding(suite, "sections");
    const sections = [
      "profile",
      "notifications",
      "preferences",
      "places",
      "away",
      "sensors",
      "privacy",
      "archived",
      "feedback",
    ];
    for (const width of [1280, 600]) {
      await page.setViewportSize({ width, height: 800 });
      for (const section of sections) {
        await page.goto(`${suite.page}/guardian?section=${section}`);
        await page.locator(".settings-section, .section-panel").first().waitFor();
        await page
          .getByRole("status")
          .filter({ hasText: /^Loading/ })
          .waitFor({ state: "detached" });
        for (const theme of ["light", "dark"]) {
          await page.evaluate(
            (value) => document.documentElement.setAttribute("data-theme", value),
            theme,
          );
          await assertAccessible(page, {
            label: `settings ${section} ${theme} ${width}px`,
          });
          await saveScreen(page, `settings-${section}-${theme}`);
        }
      }
    }
  });

  test("a narrow window shows the menu, then one section with a way back", async () => {
    const { page } = await signedInPastOnboarding(suite, "narrow");
    await page.setViewportSize({ width: 600, height: 800 });
    await page.goto(`${suite.page}/guardian`);
    await page.getByRole("button", { name: /Care preferences/ }).click();
    await page.waitForURL((url) => url.search === "?section=preferences");
    await page.getByText("Tune the features and care prompts for your space.").waitFor();
    assert.equal(await page.getByRole("searchbox", { name: "Search settings" }).count(), 0);
    await page.getByRole("button", { name: "Settings", exact: true }).click();
    await page.waitForURL((url) => url.search === "");
    await page.getByRole("searchbox", { name: "Search settings" }).waitFor();
  });
});

describe("profile", () => {
  let geocoding;
  before(async () => {
    geocoding = await startGeocodingFixture(suite.geocodingPort, {
      places: {
        lisbon: [
          {
            name: "Lisbon",
            country: "Portugal",
            country_code: "PT",
            latitude: 38.71667,
            longitude: -9.13333,
            population: 517802,
          },
        ],
      },
    });
  });
  after(() => geocoding?.stop());

  test("the display name is saved, greets by name and refuses a blank", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "name");
    await openSection(page, "profile", "Profile");
    await page.getByText("Name, sign-in, display, and location.").waitFor();

    await page.getByRole("button", { name: "Edit" }).click();
    const field = page.getByLabel("Display name");
    await field.fill("  Ada Fern ");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("Profile updated.").waitFor();
    assert.equal((await profileOf(email)).display_name, "Ada Fern");
    const [user] = await suite.backend.sql(
      `SELECT raw_user_meta_data->>'full_name' AS full_name FROM auth.users WHERE email = $1`,
      [email],
    );
    assert.equal(user.full_name, "Ada Fern");
    // The sidebar's account entry follows the rename, initials included.
    const entry = page.locator('.app-sidebar__account[aria-label^="Ada Fern,"]');
    await entry.waitFor();
    assert.equal(await entry.locator(".avatar").getAttribute("data-initials"), "AF");

    await page.getByRole("button", { name: "Edit" }).click();
    await field.fill("   ");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("Display name can't be empty.").waitFor();
    assert.equal((await profileOf(email)).display_name, "Ada Fern");
  });

  test("a unit choice writes only the units and stays chosen after a reload", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "units");
    const before = await profileOf(email);
    await openSection(page, "profile", "Profile");
    await page.getByRole("radio", { name: "Imperial" }).click();
    await eventually(async () => (await profileOf(email)).units === "imperial", "units saved");
    const after = await profileOf(email);
    for (const column of ["naming_style", "interface_tier", "location", "display_name"])
      assert.equal(after[column], before[column], column);
    await page.reload();
    await page.getByRole("radio", { name: "Imperial", checked: true }).waitFor();
  });

  test("a location is saved once the place search finds it", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "place");
    await openSection(page, "profile", "Profile");
    await page.getByRole("button", { name: "Add a location" }).click();
    const field = page.getByRole("textbox", { name: "Location" });
    await field.fill("Atlantis");
    await page.getByRole("button", { name: "Save location" }).click();
    await page
      .getByText("That location isn't recognised. Check the spelling or tap Detect.")
      .waitFor();
    assert.equal((await profileOf(email)).location, null);

    await field.fill(" Lisbon ");
    await page.getByRole("button", { name: "Save location" }).click();
    await page.getByText("Preferences updated.").waitFor();
    const row = await profileOf(email);
    assert.deepEqual([row.location, row.latitude, row.longitude], ["Lisbon", 38.72, -9.13]);
    await page.getByRole("button", { name: "Lisbon" }).waitFor();
  });

  test("a photo is cropped, stored and shown through a signed address", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "avatar");
    await openSection(page, "profile", "Profile");
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Update photo. Square images look best." }).click();
    await (
      await chooser
    ).setFiles({
      name: "me.png",
      mimeType: "image/png",
      buffer: await drawnPng(page, {
        width: 40,
        height: 20,
        colour: "#2f6f4f",
      }),
    });
    await page.getByText("Photo updated.").waitFor();
    const stored = (await profileOf(email)).avatar_url;
    assert.match(stored, /\/avatars\//);
    const shown = page.locator(".profile-identity img");
    await shown.waitFor();
    const src = await shown.getAttribute("src");
    assert.notEqual(src, stored);
    assert.match(src, /token=/);
    // The sidebar's account entry shows the same photo.
    const sidebarPhoto = page.locator(".app-sidebar__account .avatar img");
    await sidebarPhoto.waitFor();
    assert.match(await sidebarPhoto.getAttribute("src"), /token=/);
  });

  test("a password account offers to change its password", async () => {
    const { page } = await signedInPastOnboarding(suite, "password");
    await openSection(page, "profile", "Profile");
    await page.getByText("Verified", { exact: true }).waitFor();
    const passwordRow = page.locator(".setting-row").filter({ hasText: "Change password" });
    await passwordRow.getByText("At least 12 characters.").waitFor();
    await page.getByRole("button", { name: "Change password" }).click();
    await page.getByRole("dialog").waitFor();
  });
});

describe("care preferences", () => {
  test("each switch and the growth intent write their column at once", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "prefs");
    await openSection(page, "preferences", "Care preferences");
    await page.getByText("Add a plant to see what this changes.").waitFor();

    await flip(page, "Pets in residence", true);
    await eventually(async () => (await profileOf(email)).has_pets === true, "pets saved");
    await flip(page, "Hydrate: Only when due", false);
    await eventually(
      async () => (await profileOf(email)).smart_watering_enabled === false,
      "smart watering saved",
    );
    await page.getByRole("radio", { name: "Promote" }).click();
    await page.getByText("Feeds about a third more often", { exact: false }).waitFor();
    await eventually(async () => (await profileOf(email)).growth_intent === "promote", "intent");

    // The rotate button's switch appears with its reminder.
    assert.equal(await page.getByRole("switch", { name: "Rotate: Only when due" }).count(), 0);
    await flip(page, "Rotate reminders", true);
    await page.getByRole("switch", { name: "Rotate: Only when due" }).waitFor();
    await eventually(async () => (await profileOf(email)).rotate_enabled === true, "rotate");
  });
});

describe("privacy and data", () => {
  test("another device's session is listed and revoked", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "sessions");
    const elsewhere = suite.backend.client();
    const other = await elsewhere.auth.signInWithPassword({
      email,
      password: goodPassword,
    });
    assert.equal(other.error, null);
    const live = async () =>
      (
        await suite.backend.sql(
          `SELECT count(*)::int AS n FROM auth.sessions s JOIN auth.users u ON u.id = s.user_id
            WHERE u.email = $1 AND (s.not_after IS NULL OR s.not_after > now())`,
          [email],
        )
      )[0].n;

    await openSection(page, "privacy", "Privacy & data");
    const rows = page.locator(".session-row");
    await page.getByText("Current", { exact: true }).waitFor();
    const listed = await rows.count();
    assert.equal(listed, await live());
    assert.match(await rows.first().innerText(), /Linux · Chrome/);
    assert.match(await rows.first().innerText(), /127\.0\.•\.• · just now/);

    // The newest other session is the one just signed in elsewhere.
    await page.getByRole("button", { name: "Revoke", exact: true }).first().click();
    await page.getByText("Session revoked.").waitFor();
    await eventually(async () => (await rows.count()) === listed - 1, "row removed");
    const refreshed = await elsewhere.auth.refreshSession(other.data.session);
    assert.ok(refreshed.error, "the revoked session can no longer refresh");

    await page.getByRole("button", { name: "Revoke all other sessions" }).click();
    await page.getByText("No other active sessions.").waitFor();
    assert.equal(await rows.count(), 1);
    assert.equal(await live(), 1);
  });

  test("the export arrives as a dated archive", async () => {
    const { page } = await signedInPastOnboarding(suite, "export");
    await openSection(page, "privacy", "Privacy & data");
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Download archive" }).click();
    const file = await download;
    const today = new Date().toISOString().slice(0, 10);
    assert.equal(file.suggestedFilename(), `fernholt-${today}.zip`);
    await page.getByText("Archive ready.").waitFor();
    const bytes = await readFile(await file.path());
    assert.equal(bytes.subarray(0, 2).toString("latin1"), "PK");
  });

  test("deleting the account needs DELETE typed, then signs out", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "delete");
    await openSection(page, "privacy", "Privacy & data");
    await page.getByRole("button", { name: "Delete account" }).click();
    await page
      .getByText(
        "Specimens, care logs, photos, sensors, and profile will be permanently deleted.",
        {
          exact: false,
        },
      )
      .waitFor();
    const confirm = page.getByRole("button", { name: "Delete everything" });
    const typed = page.getByLabel("Type DELETE to confirm");
    await typed.fill("DELET");
    assert.equal(await confirm.isDisabled(), true);
    await page.getByRole("button", { name: "Keep my account" }).click();
    assert.equal(await typed.count(), 0);

    await page.getByRole("button", { name: "Delete account" }).click();
    await typed.fill("delete ");
    await confirm.click();
    await page.getByText("Your account and its data are deleted.").waitFor();
    await waitForPath(page, "/access");
    const users = await suite.backend.sql(`SELECT id FROM auth.users WHERE email = $1`, [email]);
    assert.equal(users.length, 0);
  });
});

describe("feedback", () => {
  test("a report is checked, sent with its diagnostics and listed", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "feedback");
    await openSection(page, "feedback", "Feedback");
    const subject = page.getByLabel("Subject");
    await subject.fill("abcd");
    await page.getByLabel("What happened?").fill("The watering log never saves for me.");
    assert.equal(await page.getByText("Give it a title of at least 5 characters.").count(), 0);
    await page.getByRole("button", { name: "Send report" }).click();
    await page.getByText("Give it a title of at least 5 characters.").waitFor();
    assert.equal(
      await suite.backend
        .sql(`SELECT 1 FROM public.user_feedback WHERE user_email = $1`, [email])
        .then((rows) => rows.length),
      0,
    );

    await page.getByLabel("What kind of feedback is this?").selectOption("feature_request");
    await subject.fill("Watering log fails");
    await page.getByRole("button", { name: "Send report" }).click();
    await page.getByText("Report sent").waitFor();
    await page
      .getByText(`Thank you. This is now with the team. Any follow-up will reach you at ${email}.`)
      .waitFor();

    const [row] = await suite.backend.sql(
      `SELECT * FROM public.user_feedback WHERE user_email = $1`,
      [email],
    );
    assert.equal(row.category, "feature_request");
    assert.equal(row.subject, "Watering log fails");
    assert.equal(row.source_page, "/guardian?section=feedback");
    assert.equal(row.image_urls, null);
    assert.deepEqual(Object.keys(row.browser_info).sort(), [
      "appVersion",
      "locale",
      "platform",
      "platformVersion",
      "route",
      "theme",
      "userAgent",
      "viewport",
    ]);
    assert.equal(row.browser_info.platform, "web");
    assert.deepEqual(row.browser_info.viewport, { width: 1280, height: 720 });

    const history = page.getByRole("region", { name: "Your reports" });
    await history.getByText("Watering log fails").waitFor();
    await history.getByText("Received").waitFor();
    await page.getByRole("button", { name: "Send another" }).click();
    assert.equal(await page.getByLabel("Subject").inputValue(), "");
    assert.equal(
      await page.getByLabel("What kind of feedback is this?").inputValue(),
      "bug_report",
    );
  });

  test("up to three screenshots go with a report, and no fourth", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "shots");
    await openSection(page, "feedback", "Feedback");
    const attach = page.getByRole("button", { name: "Attach a screenshot" });
    for (let shot = 1; shot <= 3; shot += 1) {
      const chooser = page.waitForEvent("filechooser");
      await attach.click();
      await (
        await chooser
      ).setFiles({
        name: `shot${shot}.png`,
        mimeType: "image/png",
        buffer: await drawnPng(page, {
          width: 40,
          height: 20,
          colour: "#2f6f4f",
        }),
      });
      await page.getByRole("button", { name: `Remove screenshot ${shot}` }).waitFor();
    }
    await page.getByText("That's all 3. Remove one to attach another.").waitFor();
    assert.equal(await attach.count(), 0);

    await page.getByRole("button", { name: "Remove screenshot 2" }).click();
    await attach.waitFor();
    await page.getByLabel("Subject").fill("Screens attached");
    await page.getByLabel("What happened?").fill("Two screenshots show the problem.");
    await page.getByRole("button", { name: "Send report" }).click();
    await page.getByText("Report sent").waitFor();
    const [row] = await suite.backend.sql(
      `SELECT image_urls FROM public.user_feedback WHERE user_email = $1`,
      [email],
    );
    assert.equal(row.image_urls.length, 2);
  });
});
