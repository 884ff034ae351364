// The plant model end to end in the browser: a watering logged on a specimen's page moves the
// model's moisture and next watering there, and removing it brings both back exactly, each
// recalibration made by the page itself against the real backend. Checked with axe on the way.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";

const suite = pageSuite();

const DAY_MS = 86_400_000;

// A 7-day plant in a 15 cm, 1.5 L pot, watered three weeks ago and calibrated since: thirsty, and
// its watering overdue.
async function thirstyPlant(userId, name) {
  const [row] = await suite.backend.sql(
    `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna)
     VALUES ($1, $2, 'Nephrolepis exaltata', $3) RETURNING id`,
    [
      userId,
      name,
      JSON.stringify({
        baseline: { watering_interval_days: 7 },
        physical: { estimated_volume_l: 1.5, surface_diameter_cm: 15 },
      }),
    ],
  );
  await suite.backend.sql(
    `INSERT INTO public.care_logs (specimen_id, action_type, created_at) VALUES ($1, 'water', $2)`,
    [row.id, new Date(Date.now() - 21 * DAY_MS)],
  );
  return row.id;
}

// What the model last wrote for the plant.
async function modelOf(id) {
  const [row] = await suite.backend.sql(
    "SELECT shadow_state, last_calibration FROM public.specimens_v4 WHERE id = $1",
    [id],
  );
  return {
    moisture: row.shadow_state.virtual_moisture,
    nextWatering: row.shadow_state.next_care_events?.watering ?? null,
    calibratedAt: row.last_calibration?.getTime() ?? 0,
  };
}

async function eventually(check, what) {
  const deadline = Date.now() + 15_000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`never happened: ${what}`);
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

// A recalibration that moved the model from `previous`, once it is written. The calibration
// time has whole seconds, so two quick runs may share one: the moved state is what tells them apart.
const recalibratedFrom = (id, previous) =>
  eventually(async () => {
    const model = await modelOf(id);
    const moved =
      model.moisture !== previous.moisture || model.nextWatering !== previous.nextWatering;
    return model.calibratedAt >= previous.calibratedAt && moved ? model : null;
  }, "a recalibration");

const toast = (page, title) =>
  page.locator(".toast").filter({ has: page.getByText(title, { exact: true }) });

// The page's soil line and next-watering line, as the Now tab's summary shows them.
async function summaryOf(page) {
  const rows = page.locator(".specimen-summary").first().locator("dd");
  return { soil: await rows.nth(0).innerText(), watering: await rows.nth(1).innerText() };
}

describe("the plant model on a specimen's page", () => {
  test("a watering logged on the page moves the model's moisture and next watering; removing it brings them back", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "model");
    await page.setViewportSize({ width: 1280, height: 900 });
    const id = await thirstyPlant(userId, "Fern");

    // The page's own recalibration on opening is not asked for: calibrate as the nightly run would.
    await page.goto(`${suite.page}/specimen/${id}`);
    await page.getByRole("heading", { level: 1, name: "Fern", exact: true }).waitFor();
    await page.getByRole("button", { name: "Recalibrate now" }).click();
    const before = await recalibratedFrom(id, await modelOf(id));
    assert.ok(before.moisture < 40, `thirsty: ${before.moisture}`);
    assert.ok(Date.parse(before.nextWatering) < Date.now(), before.nextWatering);
    await eventually(
      async () => (await summaryOf(page)).soil.startsWith(`${before.moisture}%`),
      `the page shows ${before.moisture}%`,
    );
    const shownBefore = await summaryOf(page);
    assert.match(shownBefore.watering, /^Overdue by \d+d$/);
    await assertAccessible(page, { label: "the thirsty specimen's page" });

    // Watered yesterday, logged from the journal by keyboard.
    const tab = (name) => page.getByRole("tab", { name }).click();
    await tab("Journal");
    await page.getByRole("button", { name: "Log past care" }).focus();
    await page.keyboard.press("Enter");
    const sheet = page.getByRole("dialog", { name: "Log past care" });
    await sheet.getByText(/^Yesterday · /).waitFor();
    await assertAccessible(page, { label: "the log past care sheet" });
    await sheet.getByRole("button", { name: "Log watering" }).click();
    await toast(page, "Watering logged").waitFor();
    const watered = await recalibratedFrom(id, before);
    assert.ok(watered.moisture > 80, `refilled: ${watered.moisture}`);
    assert.ok(Date.parse(watered.nextWatering) > Date.now() + 4 * DAY_MS, watered.nextWatering);
    await tab("Now");
    await eventually(
      async () => (await summaryOf(page)).soil.startsWith(`${watered.moisture}%`),
      `the page shows ${watered.moisture}%`,
    );
    assert.doesNotMatch((await summaryOf(page)).watering, /Overdue/);
    await assertAccessible(page, { label: "the watered specimen's page" });

    // Removing the entry has the model re-run without it: exactly where it was.
    await tab("Journal");
    await page
      .getByRole("button", { name: /^Remove Hydrated entry of / })
      .first()
      .click();
    const remove = page.getByRole("dialog", { name: "Remove this entry?" });
    await remove.getByRole("button", { name: "Remove entry" }).click();
    await toast(page, "Care log removed").waitFor();
    const undone = await recalibratedFrom(id, watered);
    assert.deepEqual(
      { moisture: undone.moisture, nextWatering: undone.nextWatering },
      { moisture: before.moisture, nextWatering: before.nextWatering },
    );
    await tab("Now");
    await eventually(
      async () => (await summaryOf(page)).soil.startsWith(`${before.moisture}%`),
      `the page shows ${before.moisture}% again`,
    );
    assert.equal((await summaryOf(page)).watering, shownBefore.watering);
  });
});
