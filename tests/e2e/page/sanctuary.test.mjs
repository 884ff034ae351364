// The collection in the browser against the real backend: 40 plants in nine rooms, seeded
// through the official client as their owner; filters, search and order held in the address
// through a reload and Back; the no-match state; the folded room chips; the one-time legend;
// adding a plant through the zone step; every card reachable by keyboard with its spoken label.
import assert from "node:assert/strict";
import { isDeepStrictEqual } from "node:util";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { goodPassword, signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

// Nine rooms, fullest first; the last two are outdoors.
const ROOMS = [
  ["Living room", 8, "indoor"],
  ["Kitchen", 6, "indoor"],
  ["Bedroom", 5, "indoor"],
  ["Office", 5, "indoor"],
  ["Bathroom", 4, "indoor"],
  ["Hall", 4, "indoor"],
  ["Balcony", 3, "outdoor"],
  ["Study", 3, "indoor"],
  ["Garden", 2, "outdoor"],
];
const SHADOWS = ["healthy", "healthy", "thirsty", "declining", "healthy"];
const HOUR = 3_600_000;

function collection(userId) {
  const rows = [];
  for (const [room, count] of ROOMS) {
    for (let n = 1; n <= count; n += 1) {
      const index = rows.length;
      rows.push({
        user_id: userId,
        display_name: `${room} plant ${n}`,
        scientific_name: index % 2 ? "Ficus elastica" : "Monstera deliciosa",
        vitality_score: (index * 37) % 101,
        // One hour apart, so "recent" has one order.
        created_at: new Date(Date.now() - index * HOUR).toISOString(),
        dna: { inception_env: { location_context: room } },
        shadow_state: { status: SHADOWS[index % SHADOWS.length] },
      });
    }
  }
  return rows;
}

// The owner's own client, so the rows pass the same rules as the page's writes.
async function ownerClient(email) {
  const client = suite.backend.client();
  const { error } = await client.auth.signInWithPassword({
    email,
    password: goodPassword,
  });
  if (error) throw error;
  return client;
}

async function seeded(label, { zones = true } = {}) {
  const account = await signedInPastOnboarding(suite, label);
  const client = await ownerClient(account.email);
  if (zones) {
    const places = ROOMS.map(([name, , type]) => ({
      user_id: account.userId,
      name,
      type,
    }));
    const { error } = await client.from("user_locations").insert(places);
    if (error) throw error;
  }
  const { error } = await client.from("specimens_v4").insert(collection(account.userId));
  if (error) throw error;
  return { ...account, client };
}

const cards = (page) => page.getByRole("list", { name: "Your specimens" }).getByRole("link");

// The grid re-renders after the address changes: read until it shows what is expected (or five
// seconds pass), and answer what it shows then.
async function settled(read, expected) {
  for (let waited = 0; waited < 5000; waited += 50) {
    const value = await read();
    if (isDeepStrictEqual(value, expected)) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return read();
}
const address = (page) => new URL(page.url());

async function openSanctuary(page, search = "") {
  await page.goto(`${suite.page}/sanctuary${search}`);
  await page.getByRole("list", { name: "Your specimens" }).waitFor();
}

async function cardNames(page) {
  return (
    page
      .getByRole("list", { name: "Your specimens" })
      .locator(".specimen-card__name")
      // Text, not rendered text: cards off screen are not rendered until they scroll near.
      .allTextContents()
  );
}

describe("the sanctuary's view lives in the address", () => {
  test("filters, order and layout survive a reload and Back", async () => {
    const { page } = await seeded("view");
    await openSanctuary(page);
    assert.equal(await cards(page).count(), 40);
    await assertAccessible(page, { label: "the sanctuary grid" });

    await page.getByRole("button", { name: /^Needs a look, \d+$/ }).click();
    await page.getByLabel("Sort", { exact: true }).selectOption("name");
    await page.getByRole("button", { name: "List", exact: true }).click();
    await page.waitForURL((url) => url.searchParams.get("layout") === "list");
    assert.deepEqual(Object.fromEntries(address(page).searchParams), {
      status: "Needs a look",
      sort: "name",
      layout: "list",
    });
    const needing = await cardNames(page);
    // Two in five of the plants are thirsty or declining.
    assert.equal(needing.length, 16);
    assert.deepEqual(
      needing,
      [...needing].sort((a, b) => a.localeCompare(b)),
    );
    await assertAccessible(page, { label: "the sanctuary list" });

    const check = async (moment) => {
      assert.deepEqual(await settled(() => cardNames(page), needing), needing, moment);
      assert.equal(
        await page
          .getByRole("button", { name: /^Needs a look, \d+$/ })
          .getAttribute("aria-pressed"),
        "true",
        moment,
      );
      assert.equal(await page.getByLabel("Sort", { exact: true }).inputValue(), "name", moment);
      assert.equal(
        await page.getByRole("button", { name: "List", exact: true }).getAttribute("aria-pressed"),
        "true",
        moment,
      );
    };
    await page.reload();
    await page.getByRole("list", { name: "Your specimens" }).waitFor();
    await check("after a reload");

    await cards(page).first().click();
    await page.waitForURL((url) => url.pathname.startsWith("/specimen/"));
    await page.goBack();
    await waitForPath(page, "/sanctuary");
    await page.getByRole("list", { name: "Your specimens" }).waitFor();
    await check("after Back");

    // A shared address with values the page does not know shows the defaults.
    await openSanctuary(page, "?status=Sleeping&sort=height&layout=cards");
    assert.equal(await cards(page).count(), 40);
    assert.equal(await page.getByLabel("Sort", { exact: true }).inputValue(), "recent");
  });

  test("a search that matches nothing, and clearing it keeps the order and layout", async () => {
    const { page } = await seeded("nomatch");
    await openSanctuary(page, "?sort=vitality&layout=list&status=Thriving&zone=Kitchen");
    await page.getByLabel("Search your sanctuary").fill("zzz");
    await page.getByRole("heading", { name: "Nothing matches “zzz”" }).waitFor();
    await page.getByText("Try a different filter or clear the search.").waitFor();
    await assertAccessible(page, { label: "no matches" });
    await page.getByRole("button", { name: "Clear filters" }).click();
    await page.getByRole("list", { name: "Your specimens" }).waitFor();
    assert.deepEqual(Object.fromEntries(address(page).searchParams), {
      sort: "vitality",
      layout: "list",
    });
    assert.equal(await cards(page).count(), 40);
    assert.equal(await page.getByLabel("Search your sanctuary").inputValue(), "");
  });
});

describe("room chips", () => {
  test("six rooms show, three fold, and a folded room chosen joins the row", async () => {
    const { page } = await seeded("rooms");
    await openSanctuary(page);
    const row = page.getByRole("group", { name: "Rooms" });
    const shown = () =>
      row.locator(":scope > button[aria-pressed] > span:first-child").allInnerTexts();
    assert.deepEqual(await shown(), [
      "Living room",
      "Kitchen",
      "Bedroom",
      "Office",
      "Bathroom",
      "Hall",
    ]);
    const more = row.getByRole("button", { name: "+3 rooms" });
    await more.click();
    assert.equal(await more.getAttribute("aria-expanded"), "true");
    await assertAccessible(page, { label: "the folded rooms" });
    await row.getByRole("button", { name: "Garden, 2" }).click();
    await page.waitForURL((url) => url.searchParams.get("zone") === "Garden");
    const garden = ["Garden plant 1", "Garden plant 2"];
    assert.deepEqual(await settled(() => cardNames(page), garden), garden);
    assert.equal((await shown()).at(-1), "Garden");
    assert.equal(
      await row.getByRole("button", { name: "Garden, 2" }).getAttribute("aria-pressed"),
      "true",
    );
    // Pressing the chosen room again shows every room.
    await row.getByRole("button", { name: "Garden, 2" }).click();
    await page.waitForURL((url) => !url.searchParams.has("zone"));
    assert.equal(await settled(() => cards(page).count(), 40), 40);

    // Outdoors counts the zones of that type.
    await page.getByLabel("Place", { exact: true }).selectOption("outdoor");
    assert.equal(await settled(() => cards(page).count(), 5), 5);
    await page.getByRole("button", { name: "Outdoors, Show all places" }).click();
    assert.equal(await settled(() => cards(page).count(), 40), 40);
  });
});

describe("keyboard", () => {
  test("every card is reached by Tab and speaks its label", async () => {
    const { page } = await seeded("keys");
    await openSanctuary(page);
    const expected = await cards(page).evaluateAll((links) =>
      links.map((link) => link.getAttribute("aria-label")),
    );
    assert.equal(new Set(expected).size, 40);
    assert.match(expected[0], /^Living room plant 1, \w+, Monstera deliciosa\. Health /);
    // What assistive technology names the link is that whole label.
    await page.getByRole("link", { name: expected[0], exact: true }).waitFor();
    const reached = new Set();
    for (let presses = 0; presses < 150 && reached.size < 40; presses += 1) {
      await page.keyboard.press("Tab");
      const label = await page.evaluate(() =>
        document.activeElement?.closest(".specimen-card")
          ? document.activeElement.getAttribute("aria-label")
          : null,
      );
      if (label) reached.add(label);
    }
    assert.deepEqual([...reached].sort(), [...expected].sort());
    // Enter on the focused card opens its page.
    await page.keyboard.press("Enter");
    await page.waitForURL((url) => url.pathname.startsWith("/specimen/"));
  });
});

describe("vitality trends", () => {
  test("a card whose snapshots rose over two weeks says so, in words and to a screen reader", async () => {
    const { page, client, userId } = await seeded("trend");
    const { data, error } = await client
      .from("specimens_v4")
      .select("id")
      .eq("display_name", "Living room plant 6")
      .single();
    if (error) throw error;
    // The model's snapshots: a week at 60, then a week at 80; the live score (84) agrees.
    await suite.backend.sql(
      `INSERT INTO public.specimen_growth_snapshots (specimen_id, captured_on, vitality)
       SELECT $1, current_date - day, CASE WHEN day > 7 THEN 60 ELSE 80 END
       FROM generate_series(1, 14) AS day`,
      [data.id],
    );
    // Ninety more plants with three weeks of snapshots each: the trends' rows are more than one
    // answer carries, and the newest days must still arrive.
    await suite.backend.sql(
      `WITH shelf AS (
         INSERT INTO public.specimens_v4 (user_id, display_name)
         SELECT $1, 'Shelf plant ' || n FROM generate_series(1, 90) AS n RETURNING id)
       INSERT INTO public.specimen_growth_snapshots (specimen_id, captured_on, vitality)
       SELECT id, current_date - day, 70 FROM shelf, generate_series(1, 21) AS day`,
      [userId],
    );
    await openSanctuary(page);
    const item = (name) =>
      page
        .getByRole("list", { name: "Your specimens" })
        .getByRole("listitem")
        .filter({ has: page.getByRole("link").filter({ hasText: name }) });
    await item("Living room plant 6").getByText("up 20", { exact: true }).waitFor();
    const label = (name) => item(name).getByRole("link").getAttribute("aria-label");
    assert.match(await label("Living room plant 6"), / Up 20 over 7 days\./);
    // A plant without snapshots keeps its band word.
    assert.doesNotMatch(await label("Living room plant 1"), / over 7 days\./);
  });
});

describe("the one-time legend", () => {
  test("dismissed, it stays away here and on another device", async () => {
    const { page, email, userId } = await seeded("legend");
    await openSanctuary(page);
    const legend = page.getByRole("region", { name: "A quick map of the app" });
    await legend.getByText("Sanctuary: your living collection").waitFor();
    await legend.getByRole("button", { name: "Got it" }).click();
    await legend.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => localStorage.getItem("fh.nav-legend.seen")), "1");
    await waitForProfile(userId);
    await page.reload();
    await page.getByRole("list", { name: "Your specimens" }).waitFor();
    assert.equal(await legend.count(), 0);

    // Another browser, nothing stored: the profile remembers, and this device learns it.
    const other = await suite.newPage();
    await other.goto(`${suite.page}/access`);
    await other.getByLabel("Email", { exact: true }).fill(email);
    await other.getByLabel("Password", { exact: true }).fill(goodPassword);
    await other.getByRole("button", { name: "Sign in" }).click();
    await waitForPath(other, "/brief");
    await openSanctuary(other);
    await other.waitForFunction(() => localStorage.getItem("fh.nav-legend.seen") === "1");
    assert.equal(await other.getByRole("region", { name: "A quick map of the app" }).count(), 0);
  });
});

async function waitForProfile(userId) {
  for (let tries = 0; tries < 50; tries += 1) {
    const [row] = await suite.backend.sql(
      `SELECT nav_legend_seen_at FROM public.profiles WHERE user_id = $1`,
      [userId],
    );
    if (row.nav_legend_seen_at) return;
    await new Promise((wait) => setTimeout(wait, 100));
  }
  assert.fail("the profile never recorded the legend as seen");
}

describe("adding from the list", () => {
  test("the add tile goes through the zone step to the new plant's page", async () => {
    const { page, userId } = await seeded("add");
    await openSanctuary(page);
    await page.getByRole("button", { name: "Add a specimen" }).click();
    const dialog = page.getByRole("dialog", { name: "New specimen" });
    await dialog.getByRole("group", { name: "Which zone does it live in?" }).waitFor();
    await assertAccessible(page, { label: "the zone step" });
    const proceed = dialog.getByRole("button", { name: "Continue" });
    assert.equal(await proceed.isDisabled(), true);
    await dialog.getByLabel("Search zones").fill("kit");
    assert.equal(await dialog.getByRole("radio").count(), 1);
    await dialog.getByRole("radio", { name: "Kitchen" }).check();
    await proceed.click();

    await page.getByRole("heading", { name: "A specimen you already keep." }).waitFor();
    await page.getByText("Step 2 of 4", { exact: true }).waitFor();
    await page.getByLabel("Display name", { exact: true }).fill("Pepper");
    await page.getByLabel("Scientific name", { exact: true }).fill("Capsicum annuum");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByText("Step 3 of 4", { exact: true }).waitFor();
    assert.equal(await page.getByLabel("Location", { exact: true }).inputValue(), "Kitchen");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByRole("button", { name: "Add to sanctuary" }).click();
    await page.waitForURL((url) => /^\/specimen\/[0-9a-f-]{36}$/.test(url.pathname));
    const [row] = await suite.backend.sql(
      `SELECT display_name, dna FROM public.specimens_v4 WHERE user_id = $1 AND display_name = 'Pepper'`,
      [userId],
    );
    assert.equal(row.dna.Inception.location, "Kitchen");
    assert.equal(row.dna.growth.origin, "owned");
  });

  test("without zones, the dialog sends the user to set them up", async () => {
    const { page } = await seeded("nozones", { zones: false });
    await openSanctuary(page);
    await page.getByRole("button", { name: "Add a specimen" }).click();
    const dialog = page.getByRole("dialog", { name: "New specimen" });
    await dialog.getByRole("link", { name: "Set up your zones first" }).click();
    await page.waitForURL((url) => url.pathname === "/guardian");
    assert.equal(address(page).searchParams.get("section"), "places");
  });
});
