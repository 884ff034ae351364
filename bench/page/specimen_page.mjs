// The specimen page's simulator benchmark: one full care-scenario recomputation over the 30-day
// horizon (both curves, the eight impact runs and the pulses), as a toggle or a horizon change
// on the Shadow tab triggers it, against the 1 ms target. The simulator's TypeScript is bundled
// for Node first, so what is timed is the shipped code. Inputs vary between runs (moisture,
// rate, interval, stress, feeding, dry days) and every action combination is visited.
// Writes bench/results/page-specimen-simulator-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { loadAverage, measuredCommit, summarize } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const HORIZON = 30;
const WARM_UP_RUNS = 200;
const RUNS = 2000;
const TARGET_MS = 1;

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
  };
  const ms = (value) => `${value.toFixed(4)} ms`;
  console.log(`Care-scenario simulator: one ${HORIZON}-day recomputation, ${RUNS} runs`);
  console.log(
    `  median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)}, min ${ms(figures.minMs)} ` +
      `(target ${TARGET_MS} ms: p95 at ${((100 * figures.p95Ms) / TARGET_MS).toFixed(0)} %)`,
  );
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
