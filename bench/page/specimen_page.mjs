// The specimen page's benchmarks.
// First the simulator: one full care-scenario recomputation over the 30-day horizon (both curves,
// the eight impact runs and the pulses), as a toggle or a horizon change on the Shadow tab
// triggers it, against the 1 ms target. The simulator's TypeScript is bundled for Node first, so
// what is timed is the shipped code. Inputs vary between runs (moisture, rate, interval, stress,
// feeding, dry days) and every action combination is visited.
// Then, when the backend is built, the page itself: the page built for the journeys, the real
// backend and its plant model, headless Chromium, one plant with 180 days of care logs and 365
// growth snapshots, calibrated by the model. Each sample starts on the collection (a fresh load,
// so nothing of the plant is cached), changes the route to the plant's Now or Shadow tab and
// times from the route change to the frame after the tab's content (the model's rationale on
// Now, the drawn growth curves and the simulator's chart on Shadow) is in the document; target
// 150 ms median, over 7 changes per tab after one warm-up.
// Writes bench/results/page-specimen-simulator-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { loadAverage, measuredCommit, percentile, summarize } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";
import { withSignedInPage } from "./signed_in_page.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const HORIZON = 30;
const WARM_UP_RUNS = 200;
const RUNS = 2000;
const TARGET_MS = 1;
const ROUTE_TARGET_MS = 150;
const ROUTE_CHANGES = 7;
const LOG_DAYS = 180;
const SNAPSHOTS = 365;

const outDir = mkdtempSync(join(tmpdir(), "fh-bench-simulator-"));

const STRESS = ["none", "mild", "moderate", "severe", null];
const NUTRITION = ["depleted", "normal", "rich", "excess", null];

function inputs(count) {
  const list = [];
  for (let index = 0; index < count; index += 1) {
    list.push({
      nowVitality: 40 + (index % 60),
      virtualMoisture: (index * 7) % 101,
      dailyDepletionPct: index % 5 === 0 ? 0 : 3 + (index % 9),
      wateringIntervalDays: index % 4 === 0 ? null : 4 + (index % 12),
      nutritionStatus: NUTRITION[index % NUTRITION.length],
      stressModifier: STRESS[index % STRESS.length],
      status: index % 6 === 0 ? "declining" : "stable",
      temperature: 8 + (index % 20),
      tempMinC: 12,
      criticallyDryDays: index % 3 === 0 ? index % 10 : null,
      propagationDaysLeft: index % 11 === 0 ? 10 : null,
    });
  }
  return list;
}

// What each tab's content is, as the page draws it: each [selector, text] must be in the document,
// the text (when given) within that element, so the check stays cheap on every change.
const TAB_CONTENT = {
  now: [[".specimen-now", "Why this schedule"]],
  shadow: [
    ["svg.shadow-chart--growth", null],
    ["svg.shadow-chart[data-horizon]", null],
  ],
};

// The journeys' own stack: their page build, their page server, the conformance backend.
async function routeChangeTimes() {
  const { anonKey } = await import(join(root, "tests/conformance/lib/backend.mjs"));
  return withSignedInPage({ seed: seedPlant, use: timeRouteChanges });

  async function seedPlant({ backend, account }) {
    const { email, password, userId } = account;
    const [{ id }] = await backend.sql(
      `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna)
       VALUES ($1, 'Benchmark fern', 'Nephrolepis exaltata', $2) RETURNING id`,
      [
        userId,
        JSON.stringify({
          baseline: { watering_interval_days: 7 },
          physical: { estimated_volume_l: 1.5, surface_diameter_cm: 15 },
        }),
      ],
    );
    // A day's care for every one of the last 180 days: mostly watering, a feed every fortnight,
    // a turn and a misting now and then.
    await backend.sql(
      `INSERT INTO public.care_logs (specimen_id, action_type, notes, created_at)
       SELECT $1,
              CASE WHEN day % 14 = 0 THEN 'fertilize' WHEN day % 5 = 0 THEN 'rotate'
                   WHEN day % 7 = 0 THEN 'mist' ELSE 'water' END,
              CASE WHEN day % 3 = 0 THEN '250ml' END,
              now() - make_interval(days => day, hours => day % 9)
         FROM generate_series(1, $2::int) AS day`,
      [id, LOG_DAYS],
    );
    await backend.sql(
      `INSERT INTO public.specimen_growth_snapshots
         (specimen_id, captured_on, height_cm, leaf_count, vitality)
       SELECT $1, current_date - day, 40 - day * 0.08, 60 - day / 8, 60 + (day % 30)
         FROM generate_series(0, $2::int - 1) AS day`,
      [id, SNAPSHOTS],
    );
    // The model's own shadow for the plant, as the nightly run would leave it.
    const client = backend.client();
    const { data: session, error } = await client.auth.signInWithPassword({
      email,
      password,
    });
    if (error) throw error;
    const reply = await fetch(`${backend.url}/functions/v1/calibrate-specimen`, {
      method: "POST",
      headers: {
        "Content-Type": "application/json",
        Authorization: `Bearer ${session.session.access_token}`,
        apikey: anonKey,
      },
      body: JSON.stringify({ plantId: id, userId }),
    });
    if (!reply.ok) throw new Error(`calibration: ${reply.status} ${await reply.text()}`);

    return id;
  }

  async function timeRouteChanges({ page, origin, seeded: id }) {
    const tabs = {};
    for (const [tab, content] of Object.entries(TAB_CONTENT)) {
      const samples = [];
      for (let change = 0; change <= ROUTE_CHANGES; change += 1) {
        await page.goto(`${origin}/sanctuary`);
        await page.locator(".specimen-card__link").first().waitFor();
        await page.waitForLoadState("networkidle");
        const sample = await page.evaluate(
          ([path, content]) =>
            new Promise((done) => {
              const isPainted = () =>
                content.every(([selector, text]) => {
                  const element = document.querySelector(selector);
                  return element !== null && (text === null || element.textContent.includes(text));
                });
              const started = performance.now();
              new MutationObserver((_, observer) => {
                if (!isPainted()) return;
                observer.disconnect();
                requestAnimationFrame(() =>
                  setTimeout(() => {
                    // How much of the wait was the backend (the last read the change started),
                    // and what else was fetched on the way.
                    const fetched = performance
                      .getEntriesByType("resource")
                      .filter((entry) => entry.startTime >= started);
                    const reads = fetched.filter((entry) => /\/rest\/v1\//.test(entry.name));
                    done({
                      paintedMs: performance.now() - started,
                      lastReadMs: Math.max(0, ...reads.map((entry) => entry.responseEnd - started)),
                      fetched: fetched.map((entry) => ({
                        path: new URL(entry.name).pathname,
                        startMs: Math.round(entry.startTime - started),
                        endMs: Math.round(entry.responseEnd - started),
                      })),
                    });
                  }),
                );
              }).observe(document, { childList: true, subtree: true, characterData: true });
              // The router follows the address the way a link or the back button moves it.
              history.pushState(null, "", path);
              dispatchEvent(new PopStateEvent("popstate"));
            }),
          [`/specimen/${id}?tab=${tab}`, content],
        );
        if (change > 0) samples.push(sample);
      }
      const sorted = samples.map((sample) => sample.paintedMs).sort((a, b) => a - b);
      const reads = samples.map((sample) => sample.lastReadMs).sort((a, b) => a - b);
      tabs[tab] = {
        changes: ROUTE_CHANGES,
        medianMs: percentile(sorted, 0.5),
        maxMs: sorted[sorted.length - 1],
        lastReadMedianMs: percentile(reads, 0.5),
        samples,
      };
    }
    return { targetMs: ROUTE_TARGET_MS, careLogDays: LOG_DAYS, snapshots: SNAPSHOTS, tabs };
  }
}

try {
  const simulator = await bundleForNode({
    webDir,
    workDir: outDir,
    name: "simulator",
    exports: [
      `export { simulateCareScenario } from "${webDir}/features/shadow/simulator/scenario";`,
    ],
  });
  const cases = inputs(64);
  const actionSets = Array.from({ length: 16 }, (_, bits) => ({
    water: Boolean(bits & 1),
    mist: Boolean(bits & 2),
    feed: Boolean(bits & 4),
    light: Boolean(bits & 8),
  }));
  let sink = 0;
  const runOnce = (run) => {
    const input = cases[run % cases.length];
    const actions = actionSets[run % actionSets.length];
    const started = performance.now();
    const result = simulator.simulateCareScenario(input, actions, HORIZON);
    const elapsed = performance.now() - started;
    sink += result.projectedFloor + result.pulses.length;
    return elapsed;
  };
  for (let run = 0; run < WARM_UP_RUNS; run += 1) runOnce(run);
  const samples = [];
  for (let run = 0; run < RUNS; run += 1) samples.push(runOnce(run));
  const figures = {
    ...summarize(samples),
    checksum: sink,
  };
  const route = await routeChangeTimes();
  const report = {
    date: new Date().toISOString(),
    commit: measuredCommit(root, "web/features/shadow"),
    command: "bench/page/run.sh",
    node: process.version,
    horizonDays: HORIZON,
    runs: RUNS,
    warmUpRuns: WARM_UP_RUNS,
    targetMs: TARGET_MS,
    loadAverage: loadAverage(),
    simulator: figures,
    route,
  };
  const ms = (value) => `${value.toFixed(4)} ms`;
  console.log(`Care-scenario simulator: one ${HORIZON}-day recomputation, ${RUNS} runs`);
  console.log(
    `  median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)}, min ${ms(figures.minMs)} ` +
      `(target ${TARGET_MS} ms: p95 at ${((100 * figures.p95Ms) / TARGET_MS).toFixed(0)} %)`,
  );
  if (route)
    for (const [tab, times] of Object.entries(route.tabs))
      console.log(
        `Specimen page in Chromium, ${route.careLogDays} days of care and ${route.snapshots} ` +
          `snapshots: route change to the ${tab} tab painted, median ${ms(times.medianMs)}, ` +
          `max ${ms(times.maxMs)} over ${times.changes} changes (target ${ROUTE_TARGET_MS} ms); ` +
          `the last read answered at ${ms(times.lastReadMedianMs)} (median)`,
      );
  else console.log("Specimen page in Chromium: skipped, the backend is not built");
  console.log(`  load average of the machine after the runs: ${report.loadAverage.join(" ")}`);
  const results = join(root, "bench/results");
  mkdirSync(results, { recursive: true });
  const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  const file = join(results, `page-specimen-simulator-${stamp}.json`);
  writeFileSync(file, `${JSON.stringify(report, null, 2)}\n`);
  console.log(`written ${file}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
