// A specimen's digital shadow in the browser against the real backend and its real plant model:
// the model's moisture, next watering and rationale after logged waterings, "Recalibrate now"
// with the backend gone, the tabs and their address, the Journal, the care-scenario simulator
// (which must agree with the model's own dry-down and never touch the network), the family tree
// on both plants' pages, and the vitality landscape at /shadow. Every tab passes axe.
import assert from "node:assert/strict";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { assertAccessible } from "../lib/accessibility.mjs";
import { repositoryRoot } from "../lib/page_build.mjs";
import { goodPassword, signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";

const suite = pageSuite();

const DAY_MS = 86_400_000;
const daysAgo = (days) => new Date(Date.now() - days * DAY_MS).toISOString();

// A 7-day plant in a 15 cm, 1.5 L pot, in a room of unknown light and air: the model's
// reference conditions.
const REFERENCE_DNA = {
  baseline: { watering_interval_days: 7 },
  physical: { estimated_volume_l: 1.5, surface_diameter_cm: 15 },
};

// The simulator's own module, compiled as the page's build compiles it, for the comparison with
// the model's projection.
let simulator;
let compiledDir;
before(async () => {
  const require = createRequire(join(repositoryRoot, "web/package.json"));
  const ts = require("typescript");
  compiledDir = await mkdtemp(join(tmpdir(), "fernholt-simulator-"));
  for (const name of ["scenario", "vitality", "moisture"]) {
    const source = await readFile(
      join(repositoryRoot, "web/features/shadow/simulator", `${name}.ts`),
      "utf8",
    );
    const { outputText } = ts.transpileModule(source, {
      compilerOptions: {
        module: ts.ModuleKind.ESNext,
        target: ts.ScriptTarget.ES2022,
      },
    });
    await writeFile(
      join(compiledDir, `${name}.mjs`),
      outputText.replace(/from "\.\/(\w+)"/g, 'from "./$1.mjs"'),
    );
  }
  simulator = await import(pathToFileURL(join(compiledDir, "scenario.mjs")).href);
});
after(() => rm(compiledDir, { recursive: true, force: true }));

// The account's own supabase-js client, as the page's would be.
async function ownClient(email) {
  const client = suite.backend.client();
  const { data, error } = await client.auth.signInWithPassword({
    email,
    password: goodPassword,
  });
  assert.equal(error, null);
  return { client, token: data.session.access_token, userId: data.user.id };
}

async function plantFor(user, { name, dna = REFERENCE_DNA, species = "Nephrolepis exaltata" }) {
  const { data, error } = await user.client
    .from("specimens_v4")
    .insert({
      user_id: user.userId,
      display_name: name,
      scientific_name: species,
      dna,
    })
    .select("id")
    .single();
  assert.equal(error, null);
  return data.id;
}

async function logWatering(user, plantId, createdAt) {
  const { error } = await user.client.from("care_logs").insert({
    specimen_id: plantId,
    action_type: "water",
    created_at: createdAt,
  });
  assert.equal(error, null);
}

async function calibrate(user, plantId) {
  const reply = await fetch(`${suite.backend.url}/functions/v1/calibrate-specimen`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      Authorization: `Bearer ${user.token}`,
      apikey: suite.backend.anonKey,
    },
    body: JSON.stringify({ plantId, userId: user.userId }),
  });
  assert.equal(reply.status, 200, await reply.text());
}

async function shadowOf(user, plantId) {
  const { data, error } = await user.client
    .from("specimen_shadow_v5")
    .select("shadow_state, vitality_score")
    .eq("id", plantId)
    .single();
  assert.equal(error, null);
  return data;
}

async function openTab(page, id, name, tab) {
  await page.goto(`${suite.page}/specimen/${id}${tab ? `?tab=${tab}` : ""}`);
  await page.getByRole("heading", { level: 1, name, exact: true }).waitFor();
}

describe("the specimen's digital shadow", () => {
  test("after logged waterings the page shows the model's moisture, next watering and rationale", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "model");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Boston fern" });
    for (const days of [16, 9, 2]) await logWatering(user, id, daysAgo(days));
    await calibrate(user, id);
    const { shadow_state: model } = await shadowOf(user, id);
    assert.equal(model.depletion_source, "model");

    await openTab(page, id, "Boston fern");
    const soil = page.locator(".specimen-summary dd").first();
    await soil.getByText(`${model.virtual_moisture}%`, { exact: false }).waitFor();
    await page.getByRole("heading", { name: "Why this schedule" }).waitFor();
    await page.getByText("Estimated", { exact: true }).waitFor();
    await page
      .getByText(
        "Estimated from its species profile, adjusted for its pot, light and local weather. No soil sensor is reporting for this plant.",
      )
      .waitFor();
    await page
      .getByText(`${model.daily_depletion_percentage.toFixed(1)}%/day`, {
        exact: false,
      })
      .first()
      .waitFor();
    await page
      .getByText(
        `A full cycle takes about ${Math.round(model.current_watering_interval_days)} days at this rate.`,
      )
      .waitFor();
    await page.getByText(/^Next water .+\.$/).waitFor();
    // The journal holds the three waterings.
    await page.getByRole("tab", { name: "Journal" }).click();
    await page.getByText("3 entries · 0 progress frames").waitFor();
    assert.equal(await page.getByText("Hydrated", { exact: true }).count(), 3);
  });

  test("the simulator's do-nothing dry-down agrees with the model's own projection", async () => {
    const { email } = await signedInPastOnboarding(suite, "agreement");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Agreement fern" });
    await logWatering(user, id, daysAgo(1));
    await calibrate(user, id);
    const { shadow_state: s, vitality_score: vitality } = await shadowOf(user, id);
    const result = simulator.simulateCareScenario(
      {
        nowVitality: vitality ?? 100,
        virtualMoisture: s.virtual_moisture,
        dailyDepletionPct: s.daily_depletion_percentage,
        wateringIntervalDays: s.current_watering_interval_days,
        nutritionStatus: null,
        stressModifier: null,
        status: null,
        temperature: null,
        tempMinC: null,
        criticallyDryDays: null,
        propagationDaysLeft: null,
      },
      simulator.NO_ACTIONS,
      30,
    );
    // The model is recomputed from history, so moving the whole history a day into the past is
    // the model looking one day further ahead.
    for (let day = 0; day <= 30; day += 1) {
      if (day > 0) {
        await suite.backend.sql(
          `UPDATE public.care_logs SET created_at = created_at - interval '1 day' WHERE specimen_id = $1`,
          [id],
        );
        await suite.backend.sql(
          `UPDATE public.specimens_v4 SET created_at = created_at - interval '1 day' WHERE id = $1`,
          [id],
        );
        await calibrate(user, id);
      }
      const projected = (await shadowOf(user, id)).shadow_state.virtual_moisture;
      const simulated = result.moistureDoNothing[day];
      assert.ok(
        Math.abs(projected - simulated) <= 5,
        `day ${day}: the model projects ${projected}, the simulator ${simulated.toFixed(1)}`,
      );
    }
  });

  test("recalibrating with the backend gone says the model couldn't be reached", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "offline");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Offline fern" });
    await openTab(page, id, "Offline fern");
    await page.getByRole("button", { name: "Recalibrate now" }).waitFor();
    await suite.stopBackend();
    try {
      await page.getByRole("button", { name: "Recalibrate now" }).click();
      await page.getByText("Could not recalibrate").waitFor();
      await page
        .getByText("The model couldn't be reached. Check your connection and try again.")
        .waitFor();
    } finally {
      await suite.startBackendAgain();
    }
  });

  test("tabs live in the address, move by keyboard and pass axe", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "tabs");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Tabbed fern" });
    for (let days = 12; days >= 1; days -= 2) await logWatering(user, id, daysAgo(days));
    await calibrate(user, id);
    await suite.backend.sql(
      `INSERT INTO public.specimen_growth_snapshots (specimen_id, captured_on, height_cm, leaf_count)
       VALUES ($1, current_date - 60, 12, 9), ($1, current_date - 30, 15, 11), ($1, current_date - 2, 18, 14)`,
      [id],
    );

    await openTab(page, id, "Tabbed fern", "journal");
    const journal = page.getByRole("tab", { name: "Journal" });
    assert.equal(await journal.getAttribute("aria-selected"), "true");
    await page.getByText("6 entries · 0 progress frames").waitFor();
    assert.equal(await page.getByText("Hydrated", { exact: true }).count(), 4);
    await page.getByRole("button", { name: "Show all 6" }).click();
    assert.equal(await page.getByText("Hydrated", { exact: true }).count(), 6);
    await page.getByRole("button", { name: "Show fewer" }).waitFor();
    await assertAccessible(page, { label: "the Journal tab" });

    await journal.focus();
    await page.keyboard.press("ArrowRight");
    await page.waitForURL(/tab=about/);
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "About");
    await page.getByRole("heading", { name: "Family tree" }).waitFor();
    await assertAccessible(page, { label: "the About tab" });

    await page.keyboard.press("Home");
    await page.waitForURL(/tab=now/);
    await page.getByRole("heading", { name: "Right now" }).waitFor();
    // The care buttons sit in the summary and the soil check by the hydration reading; the care
    // itself is listed once, in the Journal.
    const care = page.getByRole("group", { name: "Care" });
    for (const name of ["Hydrate", "Nourish", "Log repot"])
      await care.getByRole("button", { name, exact: true }).waitFor();
    await page.getByRole("button", { name: "Soil check" }).waitFor();
    assert.equal(await page.getByText("Hydrated", { exact: true }).count(), 0);
    assert.equal(await page.getByRole("heading", { name: "Care log" }).count(), 0);
    await page.getByText("How to feed this plant").waitFor();
    await assertAccessible(page, { label: "the Now tab" });

    await page.getByRole("tab", { name: "Shadow" }).click();
    await page.waitForURL(/tab=shadow/);
    await page.getByRole("heading", { name: "Projected vitality" }).waitFor();
    await page.getByRole("heading", { name: "Growth" }).waitFor();
    await page.getByText("12 cm → 18 cm (+6)").waitFor();
    await page.getByText("9 → 14 (+5)").waitFor();
    // The curves are drawn over the calendar, each with its sentence as the text alternative.
    await page
      .getByRole("img", {
        name: /^Height from 12 cm to 18 cm \(\+6\) between \d{4}-\d\d-\d\d and /,
      })
      .waitFor();
    await page.getByRole("img", { name: /^Leaves from 9 to 14 \(\+5\) between / }).waitFor();
    await assertAccessible(page, { label: "the Shadow tab" });
    assert.equal(await page.getByRole("tab", { name: "Trends" }).count(), 0);

    // The hydrate intent opens the dialog over the tab asked for, once, and leaves the address.
    await page.goto(`${suite.page}/specimen/${id}?tab=journal&hydrate=1`);
    const hydrate = page.getByRole("dialog", { name: "Hydrate the Tabbed fern?" });
    await hydrate.waitFor();
    await page.waitForURL((url) => !url.searchParams.has("hydrate"));
    assert.equal(new URL(page.url()).searchParams.get("tab"), "journal");
    await page.keyboard.press("Escape");
    await hydrate.waitFor({ state: "detached" });
    await page.reload();
    await page.getByText("6 entries · 0 progress frames").waitFor();
    assert.equal(await hydrate.count(), 0, "a reload does not ask again");

    // An address naming no tab opens Now.
    await openTab(page, id, "Tabbed fern", "nonsense");
    assert.equal(
      await page.getByRole("tab", { name: "Now" }).getAttribute("aria-selected"),
      "true",
    );
  });

  test("the simulator's horizons re-project in the page without asking the network", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "simulator");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Simulated fern" });
    await logWatering(user, id, daysAgo(5));
    await calibrate(user, id);
    await openTab(page, id, "Simulated fern", "shadow");
    const chart = page.locator("svg.shadow-chart");
    await chart.waitFor();
    assert.equal(await chart.getAttribute("data-horizon"), "14");
    await page.getByText("Day 14", { exact: true }).waitFor();
    await page.waitForLoadState("networkidle");

    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    for (const days of [30, 7]) {
      await page.getByRole("button", { name: `${days} days`, exact: true }).click();
      await page.getByText(`Day ${days}`, { exact: true }).waitFor();
      assert.equal(await chart.getAttribute("data-horizon"), String(days));
      assert.equal(
        await page
          .getByRole("button", { name: `${days} days`, exact: true })
          .getAttribute("aria-pressed"),
        "true",
      );
    }
    await page
      .getByRole("button", { name: /^Hydrate now/ })
      .first()
      .click();
    await page
      .getByText("With your plan", { exact: false })
      .or(page.getByText("On your watering cycle", { exact: false }))
      .first()
      .waitFor();
    assert.deepEqual(requests, [], "no request while the simulator re-projects");
    const label = await chart.getAttribute("aria-label");
    assert.match(label, /lowest \d+/, "the chart has a text alternative");
  });

  test("an archived plant offers no care and no past care", async () => {
    const { page, email, userId } = await signedInPastOnboarding(suite, "archived");
    const user = await ownClient(email);
    const id = await plantFor(user, { name: "Resting fern" });
    await logWatering(user, id, daysAgo(3));
    await suite.backend.sql(`UPDATE public.specimens_v4 SET archived_at = now() WHERE id = $1`, [
      id,
    ]);
    assert.ok(userId);
    await openTab(page, id, "Resting fern", "journal");
    await page.getByText("Archived · no care is scheduled").waitFor();
    await page.getByText("1 entry · 0 progress frames").waitFor();
    assert.equal(await page.getByRole("button", { name: "Log past care" }).count(), 0);
    assert.equal(await page.getByRole("button", { name: "Recalibrate now" }).count(), 0);
  });

  test("a resting plant says why its care eased; a journal entry goes only after asking", async () => {
    const { page, email, userId } = await signedInPastOnboarding(suite, "resting");
    const user = await ownClient(email);
    // Resting in every season, so the card shows whatever the date.
    const id = await plantFor(user, {
      name: "Sleepy fern",
      dna: {
        ...REFERENCE_DNA,
        dormancy: { dormant_seasons: ["spring", "summer", "autumn", "winter"] },
      },
    });
    await suite.backend.sql(
      `UPDATE public.profiles SET seasonal_care_enabled = true WHERE user_id = $1`,
      [userId],
    );
    await logWatering(user, id, daysAgo(4));
    await logWatering(user, id, daysAgo(2));

    await openTab(page, id, "Sleepy fern", "now");
    await page.getByRole("heading", { name: "Dormant", exact: true }).waitFor();
    await page.getByText("Watering slowed · feeding paused", { exact: true }).waitFor();
    const why = page.getByText("Why care eased");
    await why.focus();
    await page.keyboard.press("Enter");
    await page
      .getByText(
        "This species rests in spring · summer · autumn · winter. Watering slows and feeding pauses until it wakes.",
      )
      .waitFor();
    await assertAccessible(page, { label: "the resting card" });

    await page.getByRole("tab", { name: "Journal" }).click();
    await page.getByText("2 entries · 0 progress frames").waitFor();
    const removals = page.getByRole("button", { name: /^Remove Hydrated entry of / });
    assert.equal(await removals.count(), 2);
    // "Keep it" leaves everything as it was.
    await removals.first().click();
    let question = page.getByRole("dialog", { name: "Remove this entry?" });
    await question.waitFor();
    await assertAccessible(page, { label: "the journal's removal question" });
    await question.getByRole("button", { name: "Keep it" }).click();
    await question.waitFor({ state: "detached" });
    const rows = () =>
      suite.backend.sql(
        `SELECT created_at FROM public.care_logs WHERE specimen_id = $1 ORDER BY created_at`,
        [id],
      );
    assert.equal((await rows()).length, 2);

    // The newest is listed first, and it is the one that goes.
    await removals.first().click();
    question = page.getByRole("dialog", { name: "Remove this entry?" });
    await question.getByRole("button", { name: "Remove entry" }).click();
    await page.locator(".toast").filter({ hasText: "Care log removed" }).waitFor();
    await page.getByText("1 entry · 0 progress frames").waitFor();
    const left = await rows();
    assert.equal(left.length, 1);
    assert.ok(Math.abs(left[0].created_at.getTime() - Date.parse(daysAgo(4))) < 60_000);
  });

  test("a propagated plant's family tree shows on both pages, and its outcome is saved", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "lineage");
    const user = await ownClient(email);
    const parent = await plantFor(user, { name: "Mother fern" });
    const child = await plantFor(user, {
      name: "Mother fern cutting",
      dna: {
        ...REFERENCE_DNA,
        propagation: {
          parent_id: parent,
          parent_name: "Mother fern",
          method: "cutting",
        },
        growth: { origin: "propagation" },
      },
    });

    await openTab(page, parent, "Mother fern", "about");
    await page.getByRole("heading", { name: "Cuttings (1)" }).waitFor();
    await page.getByRole("link", { name: "Mother fern cutting" }).click();
    await page.getByRole("heading", { level: 1, name: "Mother fern cutting" }).waitFor();
    await page.getByRole("tab", { name: "About" }).click();
    await page.getByRole("heading", { name: "Grown from" }).waitFor();
    await page.getByRole("link", { name: "Mother fern", exact: true }).waitFor();
    await page.getByText("Rooting, day 1 of about 42").waitFor();
    await assertAccessible(page, { label: "a rooting cutting's family tree" });

    await page.getByRole("button", { name: "It took" }).click();
    const deadline = Date.now() + 10_000;
    for (;;) {
      const [row] = await suite.backend.sql(`SELECT dna FROM public.specimens_v4 WHERE id = $1`, [
        child,
      ]);
      if (row.dna.growth?.outcome === "rooted") break;
      assert.ok(Date.now() < deadline, "the outcome is saved");
      await new Promise((wait) => setTimeout(wait, 100));
    }
    await page.getByText("Rooting, day 1 of about 42").waitFor({ state: "detached" });
  });
});

describe("the vitality landscape", () => {
  test("is empty before any specimen, then ranks by vitality with the unscored last", async () => {
    const { page, email } = await signedInPastOnboarding(suite, "landscape");
    const user = await ownClient(email);
    await page.goto(`${suite.page}/shadow`);
    await page.getByRole("heading", { name: "No specimens yet" }).waitFor();
    await assertAccessible(page, { label: "the empty landscape" });

    const scores = { Aloe: 82, Basil: 35, Calathea: null, Dracaena: 55 };
    for (const [name, score] of Object.entries(scores)) {
      const id = await plantFor(user, { name });
      if (score !== null)
        await suite.backend.sql(
          `UPDATE public.specimens_v4 SET vitality_score = $2 WHERE id = $1`,
          [id, score],
        );
    }
    await page.reload();
    const rows = page.locator(".vitality-landscape__row");
    await rows.nth(3).waitFor();
    assert.deepEqual(await rows.locator(".vitality-landscape__name").allTextContents(), [
      "Basil",
      "Dracaena",
      "Aloe",
      "Calathea",
    ]);
    await page.getByText("57", { exact: true }).waitFor();
    await page.getByText("/ 100", { exact: true }).waitFor();
    assert.equal(await rows.nth(3).locator("strong").textContent(), "—");
    await page.getByRole("link", { name: /^Basil, Critical, vitality 35 of 100, / }).waitFor();
    await page.getByRole("link", { name: /^Calathea, not yet assessed, / }).waitFor();
    await assertAccessible(page, { label: "the vitality landscape" });

    await rows.nth(0).click();
    await page.getByRole("heading", { level: 1, name: "Basil" }).waitFor();
  });
});
