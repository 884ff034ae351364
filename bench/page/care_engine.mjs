// The care engine's benchmark: derives the care screen's task list (a 14-day window), buckets it,
// and counts what is due today for the badge (a one-day window), as the page does whenever its
// inputs or the day change, over 1,000 and 10,000 specimens with 180 days of care logs each.
// Target: 2 ms median for 1,000 specimens, and linear (10,000 within 25 ms).
// The engine's TypeScript is bundled for Node first (the same sources the page ships), so what is
// timed is the shipped code. Specimens mix what the backend really holds: overdue, due and later
// dates, thirsty plants, paused feeding, unreadable dates, snoozes, plants by a window and
// humidity lovers; the day plan is loaded and names most of today's care.
// Writes bench/results/page-care-engine-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { loadAverage, measuredCommit, timeRuns } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const SIZES = [1000, 10000];
const WARM_UP_RUNS = 30;
const RUNS = 200;
const TARGET_MS = { 1000: 2, 10000: 25 };
const LOG_DAYS = 180;

const outDir = mkdtempSync(join(tmpdir(), "fh-bench-care-"));

const NOW = Date.parse("2026-06-15T12:00:00.000Z");
const DAY = 86_400_000;
const iso = (ms) => new Date(ms).toISOString();

// A small deterministic generator, so every run times the same collection.
function generator(seed) {
  let state = seed;
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
    return state / 2_147_483_648;
  };
}

function makeCollection(engine, size) {
  const random = generator(7);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const specimens = [];
  const logs = [];
  const snoozeRows = [];
  const planRows = [];
  for (let index = 0; index < size; index += 1) {
    const id = `id-${index}`;
    const cycle = 4 + Math.floor(random() * 10);
    const nextWatering = NOW + (random() * 20 - 6) * DAY;
    const shadow = {
      status: pick(["healthy", "thirsty", "stable", "declining", null]),
      moisture_status: pick(["Optimal", "Dry", "Critically Dry", null]),
      current_watering_interval_days: cycle,
      next_care_events: {
        watering: index % 53 === 0 ? "soon" : iso(nextWatering),
        fertilizing: iso(NOW + (random() * 40 - 10) * DAY),
        fertilize_paused_until: index % 9 === 0 ? iso(NOW + random() * 30 * DAY) : undefined,
        photo: iso(NOW + (random() * 30 - 10) * DAY),
      },
      last_action_timestamps: { watering: iso(NOW - random() * 8 * DAY) },
      last_light_budget: index % 3 === 0 ? { facing: "SW" } : undefined,
      last_simulation_weather: {
        source: "sensor",
        humidity: 40 + random() * 30,
      },
    };
    const dna = {
      placement_type: pick(["indoor", "indoor", "outdoor", undefined]),
      baseline: {
        watering_interval_days: cycle,
        fertilizing_interval_days: pick([14, 21, 30, null]),
        photo_interval_days: pick([14, 30]),
        soil_moisture_min_pct: pick([10, 30, 40]),
      },
      horticulture_intelligence: {
        humidity_preference: pick(["High (60-80%)", "Medium", "Very high", null]),
      },
      taxonomy: { family: pick(["Araceae", "Gesneriaceae", "Marantaceae"]) },
      dormancy: { dormant_seasons: index % 4 === 0 ? ["winter"] : undefined },
    };
    specimens.push(
      engine.projectSpecimen({
        id,
        user_id: "u1",
        display_name: `Plant ${index}`,
        vitality_score: 30 + Math.floor(random() * 70),
        dna,
        shadow_state: shadow,
      }),
    );
    // 180 days of care: watering on its cycle, feeding, photos, turns and mists.
    const every = {
      water: cycle,
      fertilize: 21,
      photo: 30,
      rotate: 7,
      mist: 3,
    };
    for (const [action, days] of Object.entries(every)) {
      if ((action === "rotate" || action === "mist") && index % 2 === 1) continue;
      for (let back = random() * days; back < LOG_DAYS; back += days)
        logs.push({
          specimen_id: id,
          action_type: action,
          created_at: iso(NOW - back * DAY),
        });
    }
    if (index % 10 === 0)
      snoozeRows.push({
        specimen_id: id,
        action: "water",
        snoozed_until: iso(NOW + 2 * DAY),
      });
    for (const action of ["water", "fertilizer", "photo"])
      if (random() < 0.8) planRows.push({ out_specimen_id: id, out_action: action });
  }
  // The ledger read returns the logs newest first.
  logs.sort((a, b) => (a.created_at < b.created_at ? 1 : -1));
  return { specimens, logs, snoozeRows, planRows };
}

const time = (runOnce) => timeRuns(runOnce, { warmUpRuns: WARM_UP_RUNS, runs: RUNS });

function measure(engine, size) {
  const { specimens, logs, snoozeRows, planRows } = makeCollection(engine, size);
  const ledger = engine.buildCareLedger(logs);
  const snoozes = engine.buildCareSnoozes(snoozeRows, NOW);
  const planKeys = engine.buildCareDayPlan(planRows).keys;
  const careIntent = { intent: "promote", hemisphere: "northern" };
  const optIns = { rotate: true, mist: true };
  let sink = 0;
  const derive = time(() => {
    const tasks = engine.deriveCareTasks(
      specimens,
      ledger,
      careIntent,
      engine.CARE_WORDS,
      14,
      snoozes,
      planKeys,
      optIns,
      NOW,
    );
    const buckets = engine.bucketCareTasks(tasks, "week");
    const badge = engine.careDueTodayCount({
      specimens,
      ledger,
      careIntent,
      snoozes,
      planKeys,
      optIns,
      nowMs: NOW,
    });
    // Keeps the engine from dropping work whose result nobody reads.
    sink += tasks.length + buckets.today.length + badge;
  });
  const ledgerBuild = time(() => {
    sink += engine.buildCareLedger(logs).size;
  });
  return {
    specimens: size,
    logRows: logs.length,
    derive,
    ledgerBuild,
    checksum: sink,
  };
}

try {
  const engineDir = `${webDir}/features/care/engine`;
  const engine = await bundleForNode({
    webDir,
    workDir: outDir,
    name: "engine",
    exports: [
      `export { projectSpecimen } from "${webDir}/features/plants/model/specimen";`,
      `export { deriveCareTasks } from "${engineDir}/tasks";`,
      `export { bucketCareTasks, careDueTodayCount } from "${engineDir}/buckets";`,
      `export { buildCareLedger } from "${engineDir}/ledger";`,
      `export { buildCareSnoozes } from "${engineDir}/snoozes";`,
      `export { buildCareDayPlan } from "${engineDir}/day-plan";`,
      `export { CARE_WORDS } from "${engineDir}/words";`,
    ],
  });

  const sizes = SIZES.map((size) => measure(engine, size));
  const report = {
    date: new Date().toISOString(),
    commit: measuredCommit(root, "web/features/care"),
    command: "bench/page/run.sh",
    node: process.version,
    runs: RUNS,
    warmUpRuns: WARM_UP_RUNS,
    targetMs: TARGET_MS,
    loadAverage: loadAverage(),
    sizes,
  };

  const ms = (value) => `${value.toFixed(3)} ms`;
  console.log(`Care engine: tasks (14 days) + buckets + badge count, ${RUNS} runs each`);
  for (const figures of sizes) {
    const target = TARGET_MS[figures.specimens];
    console.log(
      `  ${String(figures.specimens).padStart(6)} specimens (${figures.logRows} log rows): ` +
        `median ${ms(figures.derive.medianMs)}, p95 ${ms(figures.derive.p95Ms)}, ` +
        `min ${ms(figures.derive.minMs)} (target ${target} ms: median at ` +
        `${((100 * figures.derive.medianMs) / target).toFixed(0)} %); ` +
        `ledger from the logs: median ${ms(figures.ledgerBuild.medianMs)}`,
    );
  }
  console.log(`  load average of the machine after the runs: ${report.loadAverage.join(" ")}`);
  const results = join(root, "bench/results");
  mkdirSync(results, { recursive: true });
  const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  const file = join(results, `page-care-engine-${stamp}.json`);
  writeFileSync(file, `${JSON.stringify(report, null, 2)}\n`);
  console.log(`written ${file}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
