// The care engine's benchmark: derives the care screen's task list (a 14-day window), buckets it,
// and counts what is due today for the badge (a one-day window), as the page does whenever its
// inputs or the day change, over 1,000 and 10,000 specimens with 180 days of care logs each.
// Target: 2 ms median for 1,000 specimens, and linear (10,000 within 25 ms).
// The engine's TypeScript is bundled for Node first (the same sources the page ships), so what is
// timed is the shipped code. Specimens mix what the backend really holds: overdue, due and later
// dates, thirsty plants, paused feeding, unreadable dates, snoozes, plants by a window and
// humidity lovers; the day plan is loaded and names most of today's care.
// The engine keeps what it read of a collection, a ledger, the snoozes and a plan for as long as
// the page holds them, so three figures are timed: the first derivation on an engine that has
// read nothing yet (cold: the care screen opened on a fresh page), derivations again from the same
// inputs (warm), and derivations from a ledger, snoozes and plan read anew each time (a refetch
// answers new objects with the same rows; building them belongs to the read and is timed apart,
// as the ledger's construction).
// Writes bench/results/page-care-engine-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { loadAverage, measuredCommit, summarize, timeRuns } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const SIZES = [1000, 10000];
const WARM_UP_RUNS = 30;
const RUNS = 200;
// Building the ledger from 800,000 rows takes about a second; fewer runs tell its median as well.
const LEDGER_WARM_UP_RUNS = 3;
const LEDGER_RUNS = 20;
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

const CARE_INTENT = { intent: "promote", hemisphere: "northern" };
const OPT_INS = { rotate: true, mist: true };

/** What the page does when its inputs or the day change: the task list, its buckets, the badge. */
function deriveAll(engine, { specimens, ledger, snoozes, planKeys }) {
  const tasks = engine.deriveCareTasks(
    specimens,
    ledger,
    CARE_INTENT,
    engine.CARE_WORDS,
    14,
    snoozes,
    planKeys,
    OPT_INS,
    NOW,
  );
  const buckets = engine.bucketCareTasks(tasks, "week");
  const badge = engine.careDueTodayCount({
    specimens,
    ledger,
    careIntent: CARE_INTENT,
    snoozes,
    planKeys,
    optIns: OPT_INS,
    nowMs: NOW,
  });
  return tasks.length + buckets.today.length + badge;
}

/** The day's inputs as a read answers them, built anew from the same rows. */
function readInputs(engine, { logs, snoozeRows, planRows }) {
  return {
    ledger: engine.buildCareLedger(logs),
    snoozes: engine.buildCareSnoozes(snoozeRows, NOW),
    planKeys: engine.buildCareDayPlan(planRows).keys,
  };
}

// The rows the ledger keeps: the latest of each care per specimen (the logs come newest first).
// A refetch's ledger is built from these by the page's own code, which gives the same ledger as
// all 800,000 rows would, without spending a second on them before every timed run.
function latestRows(logs) {
  const seen = new Set();
  return logs.filter((row) => {
    const key = `${row.specimen_id} ${row.action_type}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/**
 * The first derivation of a collection on an engine instance that has derived nothing: its
 * module loaded afresh, so none of its memory of earlier collections or dates helps.
 */
async function timeCold(engineFile, size) {
  const engine = await import(`${pathToFileURL(engineFile).href}?cold=${size}`);
  const collection = makeCollection(engine, size);
  const inputs = { specimens: collection.specimens, ...readInputs(engine, collection) };
  const started = performance.now();
  const checksum = deriveAll(engine, inputs);
  return { ms: performance.now() - started, checksum };
}

async function measure(engine, engineFile, size) {
  const cold = await timeCold(engineFile, size);
  const collection = makeCollection(engine, size);
  const { specimens, logs } = collection;
  const inputs = { specimens, ...readInputs(engine, collection) };
  let sink = 0;
  // Keeps the engine from dropping work whose result nobody reads.
  const derive = time(() => {
    sink += deriveAll(engine, inputs);
  });
  // A refetch answers new maps, entries and sets with the same rows: the query cache keeps none
  // of a previous answer's.
  const latest = { ...collection, logs: latestRows(logs) };
  const refetchSamples = [];
  for (let run = 0; run < WARM_UP_RUNS + RUNS; run += 1) {
    const answers = readInputs(engine, latest);
    const started = performance.now();
    sink += deriveAll(engine, { specimens, ...answers });
    if (run >= WARM_UP_RUNS) refetchSamples.push(performance.now() - started);
  }
  const afterRefetch = summarize(refetchSamples);
  const ledgerBuild = timeRuns(
    () => {
      sink += engine.buildCareLedger(logs).size;
    },
    { warmUpRuns: LEDGER_WARM_UP_RUNS, runs: LEDGER_RUNS },
  );
  return {
    specimens: size,
    logRows: logs.length,
    coldMs: cold.ms,
    derive,
    afterRefetch,
    ledgerBuild,
    checksum: sink,
    coldChecksum: cold.checksum,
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

  const engineFile = join(outDir, "dist/engine.js");
  const sizes = [];
  for (const size of SIZES) sizes.push(await measure(engine, engineFile, size));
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
  const timed = (label, figures, target) =>
    `    ${label}: median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)}, ` +
    `min ${ms(figures.minMs)} (target ${target} ms: median at ` +
    `${((100 * figures.medianMs) / target).toFixed(0)} %)`;
  for (const figures of sizes) {
    const target = TARGET_MS[figures.specimens];
    console.log(`  ${figures.specimens} specimens (${figures.logRows} log rows):`);
    console.log(`    cold, the first derivation: ${ms(figures.coldMs)}`);
    console.log(timed("warm, the same inputs again", figures.derive, target));
    console.log(timed("after a refetch of ledger, snoozes and plan", figures.afterRefetch, target));
    console.log(
      `    ledger from the logs (the read, not the derivation): median ` +
        `${ms(figures.ledgerBuild.medianMs)} over ${LEDGER_RUNS} runs`,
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
