// The propagation screen in the browser against the real backend: off until the profile's switch
// is on; then the plants in their season now, the planned one first with its plan, and starting
// one opens the grow wizard at its review.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";

const suite = pageSuite();

const SEASONS = ["winter", "spring", "summer", "autumn"];
// The northern season of today, as the page reads it for a profile without a place.
const seasonNow = SEASONS[Math.floor(((new Date().getMonth() + 1) % 12) / 3)];
const otherSeason = SEASONS[(SEASONS.indexOf(seasonNow) + 2) % 4];

const plant = (userId, name, createdHoursAgo, { seasons, method, plan } = {}) => ({
  user_id: userId,
  display_name: name,
  scientific_name: `${name} species`,
  created_at: new Date(Date.now() - createdHoursAgo * 3_600_000).toISOString(),
  dna: method ? { horticulture_intelligence: { propagation_method: method } } : {},
  shadow_state: {
    status: "healthy",
    propagation_readiness: seasons ? { optimal_seasons: seasons, ...plan } : undefined,
  },
});

async function seed(userId) {
  const rows = [
    plant(userId, "Pending", 1, {
      seasons: SEASONS,
      method: "Division or stem cuttings",
    }),
    plant(userId, "Planned", 2, {
      seasons: [seasonNow],
      method: "Stem cuttings",
      plan: {
        method: "Stem cutting in water",
        substrate: "Perlite",
        environment: "Bright, humid",
        temperature: 22.4,
        estimated_days: 21,
        score: 78.4,
      },
    }),
    plant(userId, "Sown", 3, {
      seasons: SEASONS,
      method: "Sow seeds in spring",
    }),
    plant(userId, "Sleeping", 4, {
      seasons: [otherSeason],
      method: "Division",
    }),
    plant(userId, "Unknown", 5),
  ];
  await suite.backend.sql(
    `INSERT INTO public.specimens_v4
       (user_id, display_name, scientific_name, created_at, dna, shadow_state)
     SELECT user_id, display_name, scientific_name, created_at, dna, shadow_state
       FROM jsonb_to_recordset($1::jsonb) AS r(user_id uuid, display_name text,
            scientific_name text, created_at timestamptz, dna jsonb, shadow_state jsonb)`,
    [JSON.stringify(rows)],
  );
}

describe("the propagation screen", () => {
  test("is off until switched on, then lists what is ready and starts a grow", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "propagation");
    await seed(userId);
    await page.goto(`${suite.page}/propagation`);
    await page.getByRole("heading", { name: "Propagation is turned off" }).waitFor();
    assert.equal(
      await page.getByRole("link", { name: "Open preferences" }).getAttribute("href"),
      "/guardian?section=preferences",
    );
    await assertAccessible(page, { label: "propagation off" });

    await suite.backend.sql(
      `UPDATE public.profiles SET propagation_enabled = true WHERE user_id = $1`,
      [userId],
    );
    await page.reload();
    await page.getByText("2 ready now", { exact: true }).waitFor();
    const list = page.getByRole("list", { name: "Ready to propagate" });
    assert.deepEqual(await list.getByRole("heading", { level: 2 }).allInnerTexts(), [
      "Planned",
      "Pending",
    ]);
    await assertAccessible(page, { label: "plants ready to propagate" });

    const planned = list.getByRole("article", { name: "Planned" });
    const plan = Object.fromEntries(
      await planned
        .locator("dl > div")
        .evaluateAll((rows) =>
          rows.map((row) => [
            row.querySelector("dt").textContent,
            row.querySelector("dd").textContent,
          ]),
        ),
    );
    assert.deepEqual(plan, {
      Method: "Stem cutting",
      "Root in": "Perlite",
      "Keep it": "Bright, humid",
      "Target temp": "22 °C",
      "Time to root": "~21 days",
      Confidence: "78%",
    });

    const pending = list.getByRole("article", { name: "Pending" });
    await pending.getByText("Plan pending").waitFor();
    await pending.getByText("Best seasons: spring, summer, autumn and winter").waitFor();
    const start = new URL(
      await pending.getByRole("link", { name: "Start propagating" }).getAttribute("href"),
      suite.page,
    );
    assert.deepEqual(Object.fromEntries(start.searchParams), {
      type: "propagation",
      parentId: start.searchParams.get("parentId"),
      parentName: "Pending",
      parentSpecies: "Pending species",
      method: "division",
    });

    await planned.getByRole("link", { name: "Propagate by stem cutting" }).click();
    await page.getByRole("heading", { name: "Commit to growth." }).waitFor();
    await page.getByText("Step 4 of 4", { exact: true }).waitFor();
    await page.locator(".grow-summary").getByText("Planned", { exact: true }).waitFor();
  });
});
