// The care screen in the browser against the real backend: rooms with the two-open rule and the
// no-room group last, a watering logged from a row that leaves at once and stays gone after the
// ledger is read again, the type filter's empty state kept in the address across a reload, the
// empty collection, the quick-water address for a live plant, a removed one and a visitor who is
// not signed in, and the old upcoming-events address. Every control is reached by keyboard.
import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { goodPassword, signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

const DAY_MS = 86_400_000;
const daysFromNow = (days) => new Date(Date.now() + days * DAY_MS).toISOString();

// A specimen whose model says when it next needs water; `room` is where the user put it.
async function plantFor(userId, { name, room = null, wateringInDays = null }) {
  const dna = room ? { inception_env: { location_context: room } } : {};
  const shadow = { status: "stable" };
  if (wateringInDays !== null) shadow.next_care_events = { watering: daysFromNow(wateringInDays) };
  const [row] = await suite.backend.sql(
    `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna, shadow_state)
     VALUES ($1, $2, 'Monstera deliciosa', $3, $4) RETURNING id`,
    [userId, name, JSON.stringify(dna), JSON.stringify(shadow)],
  );
  return row.id;
}

async function openCare(page, query = "") {
  await page.goto(`${suite.page}/care${query}`);
  await page.getByRole("heading", { level: 1, name: "Care" }).waitFor();
}

const roomToggle = (page, name) => page.getByRole("button", { name: new RegExp(`^${name}, `) });

// A row among the rooms of care due now; the model's next date for the same care may still list
// it under "Upcoming".
const dueRow = (page, label) =>
  page.locator(".care-rooms .care-row").filter({ has: page.getByText(label, { exact: true }) });

// Tab from the top of the page until focus comes round again, and say which of the screen's
// controls were never reached.
async function controlsMissedByTab(page, scope) {
  // Enough presses to go once round every focusable control of the document.
  const stops = await page.locator(":is(button, a[href], input, select, textarea)").count();
  await page.evaluate(() => document.activeElement?.blur());
  const reached = new Set();
  for (let press = 0; press <= stops + 2; press += 1) {
    await page.keyboard.press("Tab");
    const index = await page.evaluate((selector) => {
      const all = [...document.querySelectorAll(`${selector} :is(button, a[href])`)];
      return all.indexOf(document.activeElement);
    }, scope);
    if (index >= 0) reached.add(index);
  }
  return page.evaluate(
    ({ selector, reachedIndexes }) =>
      [...document.querySelectorAll(`${selector} :is(button, a[href])`)]
        .filter((control, index) => !reachedIndexes.includes(index) && control.offsetParent)
        .map((control) => control.getAttribute("aria-label") ?? control.textContent),
    { selector: scope, reachedIndexes: [...reached] },
  );
}

describe("the care screen", () => {
  test("rooms: two open, no room last; a watering leaves at once and stays gone", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "rooms");
    await plantFor(userId, {
      name: "Monstera",
      room: "Kitchen",
      wateringInDays: -3,
    });
    await plantFor(userId, {
      name: "Pothos",
      room: "Kitchen",
      wateringInDays: 0,
    });
    await plantFor(userId, {
      name: "Calathea",
      room: "Hall",
      wateringInDays: -1,
    });
    await plantFor(userId, {
      name: "Ficus",
      room: "Bedroom",
      wateringInDays: 0,
    });
    await plantFor(userId, { name: "Aloe", wateringInDays: -5 });
    await plantFor(userId, {
      name: "Cactus",
      room: "Study",
      wateringInDays: 40,
    });

    await openCare(page);
    await page.getByText("What's due today and over the next two weeks.").waitFor();
    const headers = await page.locator(".care-room__name").allTextContents();
    assert.deepEqual(headers, ["Kitchen", "Hall", "Bedroom", "No room yet"]);
    await page
      .getByRole("button", {
        name: "Kitchen, 2 plants, 2 jobs, oldest 3 days late",
      })
      .waitFor();
    await page.getByText("All caught up in Study.").waitFor();
    const expanded = async () =>
      Promise.all(
        ["Kitchen", "Hall", "Bedroom", "No room yet"].map((name) =>
          roomToggle(page, name).getAttribute("aria-expanded"),
        ),
      );
    assert.deepEqual(await expanded(), ["true", "true", "false", "false"]);
    const tiles = page.getByRole("list", { name: "Care at a glance" });
    assert.match(await tiles.innerText(), /Due today\s*2\s*Overdue\s*3\s*Hydrate now/);
    await assertAccessible(page, { label: "the care screen with tasks" });

    // Opening the third by keyboard and closing the first hold while the screen stays open.
    await roomToggle(page, "Bedroom").focus();
    await page.keyboard.press("Enter");
    await roomToggle(page, "Kitchen").click();
    assert.deepEqual(await expanded(), ["false", "true", "true", "false"]);
    await page.getByRole("button", { name: "Hydrate Ficus" }).waitFor();
    assert.deepEqual(await controlsMissedByTab(page, ".care-screen"), []);

    await roomToggle(page, "Kitchen").click();
    await page.getByRole("button", { name: "Hydrate Monstera" }).click();
    const dialog = page.getByRole("dialog", { name: "Hydrate the Monstera?" });
    await dialog.waitFor();
    await assertAccessible(page, { label: "the hydrate dialog" });
    const ledgerReadAgain = page.waitForResponse(
      (response) =>
        response.request().method() === "GET" &&
        response.url().includes("/rest/v1/care_logs") &&
        response.url().includes("created_at=gte"),
    );
    await dialog.getByRole("button", { name: /^Log \d+ ml$/ }).click();
    await dueRow(page, "Hydrate Monstera").waitFor({ state: "detached" });
    await page.locator(".toast").filter({ hasText: "Monstera hydrated" }).waitFor();
    const logs = await suite.backend.sql(
      `SELECT action_type FROM public.care_logs l JOIN public.specimens_v4 s ON s.id = l.specimen_id
        WHERE s.user_id = $1`,
      [userId],
    );
    assert.deepEqual(
      logs.map((log) => log.action_type),
      ["water"],
    );

    await ledgerReadAgain;
    await page.waitForLoadState("networkidle");
    assert.equal(await dueRow(page, "Hydrate Monstera").count(), 0, "not back after the refetch");
    await page.reload();
    await page.getByRole("button", { name: "Hydrate Calathea" }).waitFor();
    assert.equal(await dueRow(page, "Hydrate Monstera").count(), 0, "not back after a reload");
  });

  test("the type filter: its empty state, kept in the address across a reload", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "filter");
    await plantFor(userId, {
      name: "Monstera",
      room: "Kitchen",
      wateringInDays: -1,
    });

    await openCare(page);
    const filter = page.getByRole("group", { name: "Care type" });
    await filter.getByRole("button", { name: "Nourish" }).click();
    await page.waitForURL((url) => url.searchParams.get("type") === "fertilizing");
    await page.getByRole("heading", { name: "Nothing to nourish right now" }).waitFor();
    await page.getByText("Other care is still due.").waitFor();
    await assertAccessible(page, { label: "the filter's empty state" });

    await page.reload();
    await page.getByRole("heading", { name: "Nothing to nourish right now" }).waitFor();
    assert.equal(
      await filter.getByRole("button", { name: "Nourish" }).getAttribute("aria-pressed"),
      "true",
    );

    await page.getByRole("button", { name: "Show all types" }).click();
    await page.getByRole("button", { name: "Hydrate Monstera" }).waitFor();
    assert.equal(new URL(page.url()).searchParams.get("type"), null);

    // An address with a type the screen does not know shows every type.
    await openCare(page, "?type=repot");
    await page.getByRole("button", { name: "Hydrate Monstera" }).waitFor();
    assert.equal(
      await filter.getByRole("button", { name: "All types" }).getAttribute("aria-pressed"),
      "true",
    );
  });

  test("an empty collection, then one with nothing due", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "empty");
    await openCare(page);
    await page.getByRole("heading", { name: "Nothing scheduled" }).waitFor();
    await page
      .getByText("Once specimens are added, watering and nourishment cadences surface here.")
      .waitFor();
    assert.equal(await page.getByRole("list", { name: "Care at a glance" }).count(), 0);
    await assertAccessible(page, { label: "the care screen without plants" });
    await page.getByRole("link", { name: "Identify a plant" }).click();
    await waitForPath(page, "/capture");

    await plantFor(userId, {
      name: "Cactus",
      room: "Study",
      wateringInDays: 40,
    });
    await openCare(page);
    await page.getByRole("heading", { name: "Nothing's due right now" }).waitFor();
    await page
      .getByText("Your sanctuary is happy. New tasks appear as care intervals lapse.")
      .waitFor();
    await assertAccessible(page, { label: "the care screen with nothing due" });
  });
});

describe("the quick-water address", () => {
  test("a live plant opens its page asking to hydrate; a removed one says so", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "water");
    const id = await plantFor(userId, { name: "Monstera", wateringInDays: 2 });

    await page.goto(`${suite.page}/water/${id}`);
    await page.waitForURL(
      (url) => url.pathname === `/specimen/${id}` && url.searchParams.get("hydrate") === "1",
    );

    const gone = await plantFor(userId, { name: "Fern" });
    await suite.backend.sql(`DELETE FROM public.specimens_v4 WHERE id = $1`, [gone]);
    for (const missing of [gone, randomUUID(), "not-an-id"]) {
      await page.goto(`${suite.page}/water/${missing}`);
      await page
        .getByRole("heading", {
          level: 1,
          name: "This plant is no longer in your sanctuary",
        })
        .waitFor();
      await page.getByText("It was archived or removed after the widget last refreshed.").waitFor();
    }
    await assertAccessible(page, { label: "the gone-plant page" });
    // Reached straight from outside there is nothing to go back to: Close leads to the collection.
    const close = page.getByRole("button", { name: "Close" });
    for (let press = 0; press < 5; press += 1) {
      if (await close.evaluate((button) => button === document.activeElement)) break;
      await page.keyboard.press("Tab");
    }
    await page.keyboard.press("Enter");
    await waitForPath(page, "/sanctuary");
  });

  test("a visitor who is not signed in signs in and comes back to the plant", async () => {
    const { email, userId } = await signedInPastOnboarding(suite, "visitor");
    const id = await plantFor(userId, { name: "Monstera", wateringInDays: 2 });

    const page = await suite.newPage();
    await page.goto(`${suite.page}/water/${id}`);
    await waitForPath(page, "/access");
    assert.equal(new URL(page.url()).searchParams.get("next"), `/water/${id}`);
    await page.getByLabel("Email", { exact: true }).fill(email);
    await page.getByLabel("Password", { exact: true }).fill(goodPassword);
    await page.getByRole("button", { name: "Sign in" }).click();
    await waitForPath(page, `/specimen/${id}`);
  });

  test("the old upcoming-events address leads to the care screen", async () => {
    const { page } = await signedInPastOnboarding(suite, "upcoming");
    await page.goto(`${suite.page}/upcoming-events`);
    await waitForPath(page, "/care");
    await page.getByRole("heading", { level: 1, name: "Care" }).waitFor();
  });
});
