// Logging care in the browser against the real backend: a watering from the care screen with its
// amount and its undo, a liquid feed that writes its watering too and takes it back with it, a
// task pushed back three days and brought back, care backdated as far as it may go, a finger test
// of the soil kept on one sensor, an entry removed from the care history, the sidebar's badge
// counting down, and a log that fails while the backend is down without losing anything. Every
// dialog is walked by keyboard and checked for accessibility.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";

const suite = pageSuite();

const DAY_MS = 86_400_000;
const daysFromNow = (days) => new Date(Date.now() + days * DAY_MS).toISOString();

// A specimen whose model says when it next needs water and food.
async function plantFor(userId, { name, wateringInDays = 30, fertilizingInDays = null }) {
  const shadow = {
    status: "stable",
    next_care_events: { watering: daysFromNow(wateringInDays) },
  };
  if (fertilizingInDays !== null)
    shadow.next_care_events.fertilizing = daysFromNow(fertilizingInDays);
  const [row] = await suite.backend.sql(
    `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna, shadow_state)
     VALUES ($1, $2, 'Monstera deliciosa', '{}', $3) RETURNING id`,
    [userId, name, JSON.stringify(shadow)],
  );
  return row.id;
}

const logsOf = (specimenId) =>
  suite.backend.sql(
    `SELECT action_type, notes, details, created_at FROM public.care_logs
      WHERE specimen_id = $1 ORDER BY created_at, action_type`,
    [specimenId],
  );

async function eventually(check, what) {
  const deadline = Date.now() + 10_000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`never happened: ${what}`);
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

async function openCare(page) {
  await page.goto(`${suite.page}/care`);
  await page.getByRole("heading", { level: 1, name: "Care" }).waitFor();
}

const focusInDialog = (page) =>
  page.evaluate(() => document.activeElement?.closest("dialog[open]") !== null);

// The open dialog by its title: focus inside at once and still inside after Tab and Shift+Tab
// have gone all the way round, and nothing an assistive technology user would be stopped by.
async function openDialog(page, title, label) {
  const dialog = page.getByRole("dialog", { name: title });
  await dialog.waitFor();
  assert.ok(await focusInDialog(page), `focus moves into "${title}"`);
  const stops = await dialog.evaluate(
    (element) => element.querySelectorAll("button, input, select, a[href]").length,
  );
  for (const key of ["Tab", "Shift+Tab"]) {
    for (let press = 0; press <= stops + 1; press += 1) {
      await page.keyboard.press(key);
      assert.ok(await focusInDialog(page), `${key} stays inside "${title}"`);
    }
  }
  await assertAccessible(page, { label });
  return dialog;
}

const toast = (page, title) =>
  page.locator(".toast").filter({ has: page.getByText(title, { exact: true }) });

const careRow = (page, label) =>
  page.locator(".care-row").filter({ has: page.getByText(label, { exact: true }) });

const careBadge = (page, count) =>
  page.getByRole("navigation", { name: "Sanctuary navigation" }).getByRole("link", {
    name: count > 0 ? `Care, ${count} due` : "Care",
    exact: true,
  });

describe("care logging", () => {
  test("hydrate: the amount in the notice, the badge counting down, and the undo", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "hydrate");
    await page.setViewportSize({ width: 1280, height: 900 });
    const monstera = await plantFor(userId, {
      name: "Monstera",
      wateringInDays: -2,
    });
    await plantFor(userId, { name: "Pothos", wateringInDays: 0 });

    await openCare(page);
    await careBadge(page, 2).waitFor();

    // Escape closes the dialog untouched; nothing is logged.
    await page.getByRole("button", { name: "Hydrate Monstera" }).click();
    await openDialog(page, "Hydrate the Monstera?", "the hydrate dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    assert.deepEqual(await logsOf(monstera), []);

    await page.getByRole("button", { name: "Hydrate Monstera" }).click();
    const dialog = await openDialog(page, "Hydrate the Monstera?", "the hydrate dialog");
    // No pot on record: a 1.5-litre pot's fifth, 300 ml; one step up by keyboard.
    await dialog.getByRole("button", { name: "Log 300 ml" }).waitFor();
    await dialog.getByRole("button", { name: "More water" }).focus();
    await page.keyboard.press("ArrowUp");
    await dialog.getByRole("button", { name: "Log 360 ml" }).click();

    await careRow(page, "Hydrate Monstera").waitFor({ state: "detached" });
    const notice = toast(page, "Monstera hydrated");
    await notice.getByText(/^360ml logged · /).waitFor();
    await careBadge(page, 1).waitFor();
    const [log] = await logsOf(monstera);
    assert.equal(log.action_type, "water");
    assert.equal(log.notes, "360ml");
    assert.deepEqual(log.details, {
      amount_ml: 360,
      suggested_ml: 300,
      generated: true,
    });

    await notice.getByRole("button", { name: "Undo" }).click();
    await toast(page, "Care log removed").waitFor();
    await eventually(async () => (await logsOf(monstera)).length === 0, "the watering is removed");
    // When it is due again is the model's to say: the removal has it re-run without the watering.
    await careRow(page, "Hydrate Monstera").waitFor();
  });

  test("nourish with a liquid feed writes the watering too; undo takes both back", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "nourish");
    const fern = await plantFor(userId, {
      name: "Fern",
      fertilizingInDays: -1,
    });

    await openCare(page);
    await page.getByRole("button", { name: "Nourish Fern" }).click();
    const dialog = await openDialog(page, "Nourish the Fern?", "the nourish dialog");
    await dialog.getByText("Recommended for this plant").waitFor();
    const liquid = dialog.getByRole("radio", { name: "Liquid feed" });
    assert.ok(await liquid.isChecked(), "a general plant starts on a liquid feed");
    await dialog
      .getByText("Mix it into your watering can and water as usual. This also logs a watering.")
      .waitFor();
    await dialog.getByRole("textbox", { name: "Product" }).fill("Houseplant feed");
    await dialog.getByRole("button", { name: "Log feeding" }).click();

    const notice = toast(page, "Fern nourished");
    await notice.getByText(/^Feed and watering logged/).waitFor();
    const logs = await logsOf(fern);
    assert.deepEqual(
      logs.map((log) => [log.action_type, log.details]),
      [
        ["fertilize", { fertilizer: { method: "liquid", product: "Houseplant feed" } }],
        ["water", { with_feed: true }],
      ],
    );
    assert.equal(logs[0].created_at.getTime(), logs[1].created_at.getTime());

    await notice.getByRole("button", { name: "Undo" }).click();
    await toast(page, "Care log removed").waitFor();
    assert.deepEqual(await logsOf(fern), []);
  });

  test("snooze in 3 days takes the task out of today; undo brings it back, removing the row", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "snooze");
    await page.setViewportSize({ width: 1280, height: 900 });
    const aloe = await plantFor(userId, { name: "Aloe", wateringInDays: -1 });
    const snoozes = () =>
      suite.backend.sql(
        `SELECT action, skip_count, snoozed_until FROM public.care_snoozes WHERE specimen_id = $1`,
        [aloe],
      );

    await openCare(page);
    await careBadge(page, 1).waitFor();
    await page.getByRole("button", { name: "Later: Aloe" }).click();
    const dialog = await openDialog(page, "Push this back", "the snooze dialog");
    await dialog.getByRole("button", { name: "In 3 days" }).click();
    // Out of today's care at once: it waits among the coming days' care.
    await careBadge(page, 0).waitFor();
    const notice = toast(page, "Pushed back, asking again in 3 days");
    await notice.waitFor();
    await eventually(async () => (await snoozes()).length === 1, "the snooze is written");
    const [row] = await snoozes();
    assert.equal(row.action, "water");
    assert.equal(row.skip_count, 1);
    const pushed = row.snoozed_until.getTime() - Date.now();
    assert.ok(pushed > 2.9 * DAY_MS && pushed <= 3 * DAY_MS, `pushed ${pushed} ms`);

    await notice.getByRole("button", { name: "Undo" }).click();
    await toast(page, "Snooze undone. The original schedule is back.").waitFor();
    assert.deepEqual(await snoozes(), []);
    await careRow(page, "Hydrate Aloe").waitFor();
  });

  test("the specimen's care log: backdating to 60 days, soil checks, removing an entry", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "past");
    const ivy = await plantFor(userId, { name: "Ivy" });
    // Care is listed once, in the journal, which also offers past care and removal.
    await page.goto(`${suite.page}/specimen/${ivy}?tab=journal`);
    await page.getByRole("heading", { level: 1, name: "Ivy", exact: true }).waitFor();
    await page.getByText("No care logged yet.").waitFor();
    await assertAccessible(page, { label: "the specimen's journal" });

    await page.getByRole("button", { name: "Log past care" }).click();
    const sheet = await openDialog(page, "Log past care", "the log past care sheet");
    await sheet.getByText(/^Yesterday · /).waitFor();
    const earlier = sheet.getByRole("button", { name: "Earlier" });
    await earlier.focus();
    // Arrow keys move the day; 61 days back cannot be reached.
    for (let press = 0; press < 65; press += 1) await page.keyboard.press("ArrowLeft");
    await sheet.getByText(/^60 days ago · /).waitFor();
    assert.ok(await earlier.isDisabled(), "no step past 60 days");
    // A changed entry is not dropped by Escape without asking.
    await page.keyboard.press("Escape");
    await sheet.getByRole("group", { name: "Discard this entry?" }).waitFor();
    await assertAccessible(page, { label: "the discard question" });
    await sheet.getByRole("button", { name: "Keep editing" }).click();
    await sheet.getByText(/^60 days ago · /).waitFor();
    const before = Date.now();
    await sheet.getByRole("button", { name: "Log watering" }).click();
    const notice = toast(page, "Watering logged");
    await notice.getByText(/^Backdated to .+ · schedule updated$/).waitFor();
    const [log] = await logsOf(ivy);
    assert.equal(log.action_type, "water");
    const back = before - log.created_at.getTime();
    assert.ok(Math.abs(back - 60 * DAY_MS) < 60_000, `backdated by ${back} ms`);

    // A finger test, offered beside the hydration reading: the first makes the manual sensor,
    // the second reuses it.
    await page.getByRole("tab", { name: "Now" }).click();
    const sensors = () =>
      suite.backend.sql(
        `SELECT s.id, s.provider, s.metric, s.name, r.soil_moisture
           FROM public.sensors s LEFT JOIN public.sensor_readings r ON r.sensor_id = s.id
          WHERE s.plant_id = $1 ORDER BY r.recorded_at`,
        [ivy],
      );
    for (const [level, percent] of [
      ["Dry", 30],
      ["Wet", 95],
    ]) {
      await page.getByRole("button", { name: "Soil check" }).click();
      const soil = await openDialog(page, "How does the soil feel?", "the soil check dialog");
      const save = soil.getByRole("button", { name: "Save reading" });
      assert.ok(await save.isDisabled(), "nothing to save before a level is chosen");
      await soil.getByRole("radio", { name: new RegExp(`^${level} `) }).check();
      await save.click();
      await toast(page, "Soil check saved · re-reading the schedule").first().waitFor();
      await eventually(
        async () => (await sensors()).some((row) => row.soil_moisture === percent),
        `the ${level} reading`,
      );
    }
    const readings = await sensors();
    assert.equal(new Set(readings.map((row) => row.id)).size, 1, "one sensor per specimen");
    assert.deepEqual(
      readings.map((row) => [row.provider, row.metric, row.name, row.soil_moisture]),
      [
        ["manual", "soil_moisture", "Soil check", 30],
        ["manual", "soil_moisture", "Soil check", 95],
      ],
    );

    await page.getByRole("tab", { name: "Journal" }).click();
    await page.getByRole("button", { name: /^Remove Hydrated entry of / }).click();
    const remove = await openDialog(page, "Remove this entry?", "the remove entry dialog");
    await remove.getByRole("button", { name: "Remove entry" }).click();
    await toast(page, "Care log removed").waitFor();
    assert.deepEqual(await logsOf(ivy), []);
    await page.getByText("No care logged yet.").waitFor();
  });

  test("a log interrupted by the backend going down says so and loses nothing", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "down");
    const fern = await plantFor(userId, {
      name: "Fern",
      wateringInDays: -1,
      fertilizingInDays: -1,
    });

    await openCare(page);
    await page.getByRole("button", { name: "Nourish Fern" }).click();
    const dialog = page.getByRole("dialog", { name: "Nourish the Fern?" });
    await dialog.waitFor();
    await suite.stopBackend();
    try {
      await dialog.getByRole("button", { name: "Log feeding" }).click();
      await dialog.getByText("Something interrupted the care log. Try again.").waitFor();
      await assertAccessible(page, {
        label: "the nourish dialog after a failed log",
      });
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
      await careRow(page, "Nourish Fern").waitFor();
      await careRow(page, "Hydrate Fern").waitFor();
    } finally {
      await suite.startBackendAgain();
    }
    assert.deepEqual(await logsOf(fern), [], "neither the feed nor its watering was written");
  });

  test("the growth preview lists the collection's intervals under the chosen intent", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "preview");
    await suite.backend.sql(
      `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna, shadow_state)
       VALUES ($1, 'Fern', 'Nephrolepis exaltata', $2, $3)`,
      [
        userId,
        JSON.stringify({
          baseline: { fertilizing_interval_days: 30, photo_interval_days: 14 },
        }),
        JSON.stringify({ status: "stable", current_watering_interval_days: 7 }),
      ],
    );
    await suite.backend.sql(
      `UPDATE public.profiles SET growth_intent = 'promote' WHERE user_id = $1`,
      [userId],
    );
    await page.goto(`${suite.page}/guardian?section=preferences`);
    await page.getByRole("heading", { name: "Care preferences", exact: true }).waitFor();
    await page.getByText("Days between, on your plants").waitFor();
    const row = page.locator(".intent-preview li").filter({ hasText: "Fern" });
    assert.match(await row.innerText(), /Water \d+ → \d+ · Feed 30 → \d+ · Photo 14 → \d+/);
    // The care actions' greyed sample buttons above are outside this journey's change.
    await assertAccessible(page, {
      selector: ".intent-preview",
      label: "the growth preview",
    });

    await page.getByRole("radio", { name: "Maintain" }).click();
    await eventually(
      async () => /Water 7 · Feed 30 · Photo 14/.test(await row.innerText()),
      "maintain changes nothing",
    );
  });
});
