// The grow wizard in the browser against the real backend: a plant the user already keeps, a
// sowing whose steps live in the browser's history (back, forward, a reload, a detour from the
// review), the question before typed work is thrown away, and a propagation from a parent whose
// profile the offspring inherits; one path is walked by keyboard alone.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

const SPECIMEN_PATH = /^\/specimen\/([0-9a-f-]{36})$/;

const stepOf = (page, n) => page.getByText(`Step ${n} of 4`, { exact: true }).waitFor();

async function atStep(page, n, label) {
  await stepOf(page, n);
  await assertAccessible(page, { label });
}

// Lands on the new specimen's page and returns its row.
async function landedSpecimen(page) {
  await page.waitForURL((url) => SPECIMEN_PATH.test(url.pathname));
  const id = SPECIMEN_PATH.exec(new URL(page.url()).pathname)[1];
  const [row] = await suite.backend.sql(`SELECT * FROM public.specimens_v4 WHERE id = $1`, [id]);
  assert.ok(row, "the specimen row exists");
  await page.locator("main").getByText(row.display_name, { exact: true }).first().waitFor();
  await assertAccessible(page, { label: "the new specimen's page" });
  return row;
}

const field = (page, label) => page.getByLabel(label, { exact: true });

describe("adding a plant", () => {
  test("a plant already owned goes from the choice to its own page", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "owned");
    await page.goto(`${suite.page}/grow`);
    await page.getByRole("heading", { name: "Begin a new growth chapter." }).waitFor();
    await atStep(page, 1, "the choice");

    await page.getByRole("button", { name: /Add a plant you already have/ }).click();
    await page.getByRole("heading", { name: "A specimen you already keep." }).waitFor();
    await atStep(page, 2, "describe");
    const proceed = page.getByRole("button", { name: "Continue" });
    await page.getByText("Add a display name and a scientific name to continue.").waitFor();
    assert.equal(await proceed.isDisabled(), true);
    await field(page, "Display name").fill("  Fern ");
    await page.getByText("Add a scientific name to continue.").waitFor();
    // An owned plant is not sown, so there is no sowing advice.
    assert.equal(await page.getByText("Nature is on your side").count(), 0);
    await field(page, "Scientific name").fill("Nephrolepis exaltata");
    await proceed.click();

    await atStep(page, 3, "environment");
    await field(page, "Location").fill("Hall");
    await page.getByRole("radio", { name: "Low light" }).check();
    const humidity = page.getByRole("group", { name: "Humidity" });
    assert.equal(await humidity.getByRole("radio", { name: "Medium" }).isChecked(), true);
    await page.getByRole("button", { name: "Continue" }).click();

    await page.getByRole("heading", { name: "Commit to growth." }).waitFor();
    await atStep(page, 4, "review");
    for (const value of ["Already owned", "Fern", "Nephrolepis exaltata", "Hall", "Low light"]) {
      await page.locator(".grow-summary").getByText(value, { exact: true }).waitFor();
    }
    await page.getByRole("button", { name: "Add to sanctuary" }).click();

    const row = await landedSpecimen(page);
    assert.equal(row.user_id, userId);
    assert.equal(row.display_name, "Fern");
    assert.equal(row.scientific_name, "Nephrolepis exaltata");
    assert.deepEqual(row.dna, {
      horticulture_intelligence: {
        light_requirement: "Low light",
        humidity_preference: "Medium",
      },
      Inception: { location: "Hall" },
      growth: { origin: "owned" },
    });
    assert.equal(row.shadow_state.status, "stable");
    assert.equal(row.shadow_state.health_score, 100);
    // The wizard's entries were unwound: back leaves the specimen for the page before the wizard.
    await page.goBack();
    await waitForPath(page, "/brief");
  });

  test("by keyboard alone", async () => {
    const { page } = await signedInPastOnboarding(suite, "keys");
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
    // Tabs until the control named by its label or its text has the focus.
    const tabTo = async (name) => {
      for (let presses = 0; presses < 80; presses += 1) {
        await page.keyboard.press("Tab");
        const focused = await page.evaluate(() => {
          const element = document.activeElement;
          const label = element?.labels?.[0]?.textContent ?? element?.getAttribute("aria-label");
          return (label ?? element?.textContent ?? "").trim();
        });
        if (focused.startsWith(name)) return;
      }
      throw new Error(`never reached ${name} by Tab`);
    };
    await tabTo("Start from seed");
    await page.keyboard.press("Enter");
    await stepOf(page, 2);
    // The new step starts at its heading; the first field is the next stop.
    await page.keyboard.press("Tab");
    await page.keyboard.type("Basil");
    await page.keyboard.press("Tab");
    await page.keyboard.type("Ocimum basilicum");
    await page.keyboard.press("Enter");
    await stepOf(page, 3);
    // Tab enters the light choices at the chosen one; the arrows move the choice.
    await tabTo("Bright indirect");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await page.getByRole("radio", { name: "Full sun" }).isChecked(), true);
    await tabTo("Continue");
    await page.keyboard.press("Space");
    await stepOf(page, 4);
    await tabTo("Add to sanctuary");
    await page.keyboard.press("Enter");
    const row = await landedSpecimen(page);
    assert.equal(row.display_name, "Basil");
    assert.equal(row.dna.growth.origin, "seed");
    assert.equal(row.dna.horticulture_intelligence.light_requirement, "Full sun");
  });
});

describe("a commit the backend refuses", () => {
  test("says so in words, keeps the plan, and the next try lands", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "refused");
    // A rule of this suite's own database that refuses one name, so the insert really fails.
    await suite.backend.sql(
      `ALTER TABLE public.specimens_v4 ADD CONSTRAINT e2e_refused_name
         CHECK (display_name <> 'Refused fern') NOT VALID`,
    );
    try {
      await page.goto(`${suite.page}/grow`);
      await stepOf(page, 1);
      await page.getByRole("button", { name: /Add a plant you already have/ }).click();
      await field(page, "Display name").fill("Refused fern");
      await field(page, "Scientific name").fill("Nephrolepis exaltata");
      await page.getByRole("button", { name: "Continue" }).click();
      await page.getByRole("button", { name: "Continue" }).click();
      await stepOf(page, 4);
      await page.getByRole("button", { name: "Add to sanctuary" }).click();
      await page
        .getByRole("alert")
        .getByText("Couldn't add this specimen. Check your connection and try again.")
        .waitFor();
      await assertAccessible(page, { label: "a refused commit" });
      assert.equal(new URL(page.url()).pathname, "/grow");
      const [{ count }] = await suite.backend.sql(
        `SELECT count(*)::int AS count FROM public.specimens_v4 WHERE user_id = $1`,
        [userId],
      );
      assert.equal(count, 0);

      await page.getByRole("button", { name: "Edit Name" }).click();
      await field(page, "Display name").fill("Kept fern");
      await page.getByRole("button", { name: "Continue" }).click();
      await stepOf(page, 4);
      await page.getByRole("button", { name: "Add to sanctuary" }).click();
      const row = await landedSpecimen(page);
      assert.equal(row.display_name, "Kept fern");
    } finally {
      await suite.backend.sql(
        `ALTER TABLE public.specimens_v4 DROP CONSTRAINT IF EXISTS e2e_refused_name`,
      );
    }
  });
});

describe("the steps live in the browser's history", () => {
  test("back, forward and a reload walk the seed path and keep what was typed", async () => {
    const { page } = await signedInPastOnboarding(suite, "history");
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
    await page.getByRole("button", { name: /Start from seed/ }).click();
    await page.getByRole("heading", { name: "Seed cultivation." }).waitFor();
    // Which advice shows depends on the season of the day the suite runs.
    const advice = [
      "Nature is on your side",
      "Start indoors with warmth",
      "Monitor conditions closely",
    ];
    await page.getByRole("region", { name: "Sowing this season" }).getByRole("heading").waitFor();
    assert.ok(
      advice.includes(
        await page
          .getByRole("region", { name: "Sowing this season" })
          .getByRole("heading")
          .innerText(),
      ),
    );
    await assertAccessible(page, { label: "identify a sowing" });
    await field(page, "Display name").fill("Tomato");
    await field(page, "Scientific name").fill("Solanum lycopersicum");
    await page.getByRole("button", { name: "Continue" }).click();
    await stepOf(page, 3);
    await field(page, "Location").fill("Greenhouse");

    await page.goBack();
    await stepOf(page, 2);
    assert.equal(await field(page, "Display name").inputValue(), "Tomato");
    await page.goForward();
    await stepOf(page, 3);
    assert.equal(await field(page, "Location").inputValue(), "Greenhouse");

    await page.reload();
    await stepOf(page, 3);
    assert.equal(await field(page, "Location").inputValue(), "Greenhouse");
    await page.goBack();
    await stepOf(page, 2);
    assert.equal(await field(page, "Scientific name").inputValue(), "Solanum lycopersicum");
    await page.reload();
    await stepOf(page, 2);
    assert.equal(await field(page, "Display name").inputValue(), "Tomato");
    await page.getByRole("button", { name: "Continue" }).click();
    await page.getByRole("button", { name: "Continue" }).click();
    await stepOf(page, 4);

    // A detour from the review comes back to the same review entry, not a new one.
    await page.getByRole("button", { name: "Edit Name" }).click();
    await stepOf(page, 2);
    await field(page, "Display name").fill("Cherry tomato");
    await page.getByRole("button", { name: "Continue" }).click();
    await stepOf(page, 4);
    await page.locator(".grow-summary").getByText("Cherry tomato", { exact: true }).waitFor();
    await page.goBack();
    await stepOf(page, 3);
    assert.equal(await field(page, "Location").inputValue(), "Greenhouse");
    await page.goForward();
    await stepOf(page, 4);

    await page.getByRole("button", { name: "Add to sanctuary" }).click();
    const row = await landedSpecimen(page);
    assert.equal(row.display_name, "Cherry tomato");
    assert.equal(row.dna.growth.origin, "seed");
    assert.equal(row.dna.Inception.location, "Greenhouse");
    // Nothing of the finished wizard is kept for the next one.
    assert.equal(await page.evaluate(() => sessionStorage.getItem("fh.grow.history")), null);
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
  });

  test("leaving with typed work asks first", async () => {
    const { page } = await signedInPastOnboarding(suite, "discard");
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
    await page.getByRole("button", { name: /Start from seed/ }).click();
    await stepOf(page, 2);
    // Nothing typed yet: back goes to the choice without a question.
    await page.getByRole("button", { name: "Back", exact: true }).click();
    await stepOf(page, 1);
    await page.getByRole("button", { name: /Start from seed/ }).click();
    await field(page, "Display name").fill("Chili");

    await page.getByRole("button", { name: "Cancel", exact: true }).click();
    const question = page.getByRole("alertdialog", {
      name: "Discard this plan?",
    });
    await question.waitFor();
    await question.getByText("What you've entered so far will be lost.").waitFor();
    await assertAccessible(page, { label: "the discard question" });
    await question.getByRole("button", { name: "Keep editing" }).click();
    await question.waitFor({ state: "hidden" });
    assert.equal(await field(page, "Display name").inputValue(), "Chili");

    await page.getByRole("button", { name: "Cancel", exact: true }).click();
    await question.waitFor();
    await page.keyboard.press("Escape");
    await question.waitFor({ state: "hidden" });
    await stepOf(page, 2);

    await page.getByRole("button", { name: "Cancel", exact: true }).click();
    await question.getByRole("button", { name: "Discard" }).click();
    // Opened by its address, the wizard has no page of this visit to return to.
    await waitForPath(page, "/sanctuary");
    assert.equal(await page.evaluate(() => sessionStorage.getItem("fh.grow.history")), null);
  });
});

describe("propagating from a parent", () => {
  const parentDna = {
    taxonomy: { family: "Araceae", genus: "Monstera" },
    baseline: { watering_interval_days: 9 },
    identity: { common_name: "Swiss cheese plant" },
    safety: { is_pet_friendly: false },
    dormancy: { dormant_seasons: ["winter"] },
    horticulture_intelligence: {
      light_requirement: "Bright indirect",
      humidity_preference: "High",
      propagation_method: "Division or stem cuttings; also from seed",
    },
    physical: { pot_size_id: "p-12" },
    inception_env: { location_context: "Studio" },
  };

  async function parentOf(userId) {
    const [row] = await suite.backend.sql(
      `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, vitality_score, dna)
       VALUES ($1, 'Monty', 'Monstera deliciosa', 86, $2) RETURNING id`,
      [userId, JSON.stringify(parentDna)],
    );
    return row.id;
  }

  test("the parent list, the method step and the offspring's inherited profile", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "parent");
    const parentId = await parentOf(userId);
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
    await page.getByRole("button", { name: /Propagate from a parent/ }).click();
    await page.getByRole("heading", { name: "Propagation protocol." }).waitFor();
    const monty = page.getByRole("button", { name: /^Monty/ });
    await monty.getByText("High viability").waitFor();
    await monty.getByText(/^Division · Stem cutting · (in season now|best in )/).waitFor();
    await atStep(page, 2, "the parent list");
    await monty.click();

    await atStep(page, 3, "the method step");
    await page.getByText(/^Timing · /).waitFor();
    const methods = page.getByRole("group", { name: "Choose a method" }).getByRole("button");
    assert.deepEqual(
      await methods.allInnerTexts().then((texts) => texts.map((t) => t.split("\n")[0])),
      ["Division", "Stem cutting"],
    );
    await methods.filter({ hasText: "Division" }).click();

    await atStep(page, 4, "the propagation review");
    const name = field(page, "Display name");
    assert.equal(await name.inputValue(), "Monty division");
    await page.getByText('Leave it blank to use "Monty division".').waitFor();
    await name.fill("");
    await page.getByRole("button", { name: "Add to sanctuary" }).click();

    const row = await landedSpecimen(page);
    assert.equal(row.display_name, "Monty division");
    assert.equal(row.scientific_name, "Monstera deliciosa");
    assert.deepEqual(row.dna, {
      taxonomy: parentDna.taxonomy,
      baseline: parentDna.baseline,
      identity: parentDna.identity,
      safety: parentDna.safety,
      dormancy: parentDna.dormancy,
      horticulture_intelligence: parentDna.horticulture_intelligence,
      Inception: { location: null },
      growth: { origin: "propagation" },
      propagation: {
        parent_id: parentId,
        parent_name: "Monty",
        method: "division",
      },
    });
  });

  test("with nothing to propagate from, the empty list offers the other paths", async () => {
    const { page } = await signedInPastOnboarding(suite, "no-parent");
    await page.goto(`${suite.page}/grow`);
    await stepOf(page, 1);
    await page.getByRole("button", { name: /Propagate from a parent/ }).click();
    await page.getByRole("heading", { name: "Nothing to propagate from yet" }).waitFor();
    await atStep(page, 2, "an empty parent list");
    await page.getByRole("button", { name: "Start from seed", exact: true }).click();
    await page.getByRole("heading", { name: "Seed cultivation." }).waitFor();
    await stepOf(page, 2);
  });

  test("an address that names the parent starts at its method, and Back leaves", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "preselected");
    const parentId = await parentOf(userId);
    const entry = new URLSearchParams({
      type: "propagation",
      parentId,
      parentName: "Monty",
    });
    await page.goto(`${suite.page}/grow?${entry}`);
    await atStep(page, 3, "a preselected parent");
    await page.getByRole("button", { name: "Back", exact: true }).click();
    await waitForPath(page, "/sanctuary");

    entry.set("method", "leaf");
    await page.goto(`${suite.page}/grow?${entry}`);
    await stepOf(page, 4);
    assert.equal(await field(page, "Display name").inputValue(), "Monty leaf cutting");
    await page.getByRole("button", { name: "Add to sanctuary" }).click();
    const row = await landedSpecimen(page);
    assert.equal(row.dna.propagation.method, "leaf");
  });
});
