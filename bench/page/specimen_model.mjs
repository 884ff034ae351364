// The specimen model's benchmark: projects 1,000 generated rows and derives each one's status,
// problem flag and soil moisture, as the sanctuary does on every read, against the 2 ms target.
// The model's TypeScript is bundled for Node first (the same sources the page ships), so what is
// timed is the shipped code. Rows mix the layouts the backend really holds: documents as objects
// and as JSON text, older capitalised sections, malformed text, shadows with and without findings.
// Writes bench/results/page-specimen-model-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { loadAverage, measuredCommit, summarize } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const ROWS = 1000;
const WARM_UP_RUNS = 50;
const RUNS = 300;
const TARGET_MS = 2;

const outDir = mkdtempSync(join(tmpdir(), "fh-bench-specimen-"));

const NOW = Date.parse("2026-06-15T12:00:00.000Z");
const DAY = 86_400_000;
const STATUSES = ["healthy", "stable", "thirsty", "declining", "diseased", "pending", null];
const CLINICAL = ["observation", "healthy", "diseased", null];

// A small deterministic generator, so every run times the same rows.
function generator(seed) {
  let state = seed;
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
    return state / 2_147_483_648;
  };
}

function makeRows(textEvery) {
  const random = generator(42);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const rows = [];
  for (let index = 0; index < ROWS; index += 1) {
    const created = new Date(NOW - Math.floor(random() * 120) * DAY).toISOString();
    const older = index % 7 === 0;
    const dna = {
      [older ? "Baselines" : "baseline"]: older
        ? { watering_interval: "7", light_requirement: "Bright indirect" }
        : {
            watering_interval_days: 7,
            temp_min_c: 15,
            temp_max_c: 28,
            soil_moisture_min_pct: 30,
          },
      horticulture_intelligence: {
        light_requirement: pick(["Low to medium", "Bright indirect light", "Full sun"]),
        humidity_preference: "Medium (40-60%)",
        fertilizer_recommendation: { type: "Liquid", npk_ratio: "3-1-2" },
      },
      physical: {
        pot_size_id: `pot-${index % 9}`,
        is_in_ground: pick([0, 1, "false", true]),
      },
      identity: {
        common_name: `Plant ${index}`,
        alternatives: [{ name: "Other", score: "0.2" }],
        suggested_names: ["A", "B"],
      },
      taxonomy: { family: "Araceae", native_regions: ["South America"] },
      inception_env: {
        location_context: pick(["Kitchen", "Office", "Balcony"]),
      },
      growth: { origin: pick(["owned", "owned", "propagation", "seed"]) },
      propagation: { method: pick(["cutting", "leaf", "division"]) },
    };
    const shadow = {
      status: pick(STATUSES),
      health_status: pick(CLINICAL),
      virtual_moisture: random() < 0.9 ? Math.round(random() * 100) : null,
      daily_depletion_percentage: random() < 0.5 ? 5 + random() * 5 : 0,
      last_calibrated_at: new Date(NOW - random() * 5 * DAY).toISOString(),
      last_action_timestamps: {
        watering: new Date(NOW - random() * 6 * DAY).toISOString(),
      },
      next_care_events: { watering: new Date(NOW + DAY).toISOString() },
      disease_info: { visible_symptoms: pick(["none", "Yellow spots", ""]) },
      pest_info: pick([
        { type: "none", severity: "none" },
        { type: "Spider mites", is_contagious: true },
      ]),
      lighting_assessment: {
        verdict: pick(["adequate", "insufficient", "excessive"]),
      },
      repotting_needed: random() < 0.1,
      propagation_readiness: { optimal_seasons: ["spring"], score: 70 },
    };
    const asText = index % textEvery === 0;
    rows.push({
      id: `id-${index}`,
      user_id: "u1",
      display_name: `Plant ${index}`,
      scientific_name: "Monstera deliciosa",
      vitality_score: index % 5 === 0 ? null : "82",
      last_calibration: created,
      created_at: index % 97 === 0 ? null : created,
      dna: index % 211 === 0 ? "{broken" : asText ? JSON.stringify(dna) : dna,
      shadow_state: asText ? JSON.stringify(shadow) : shadow,
    });
  }
  return rows;
}

function timeRows(model, rows) {
  let sink = 0;
  const runOnce = () => {
    const started = performance.now();
    for (const row of rows) {
      const specimen = model.projectSpecimen(row);
      const status = model.deriveStatus(specimen, NOW);
      const flag = model.specimenFlag(specimen.shadow_state);
      const soil = model.specimenSoil(specimen, null, NOW);
      sink += status.length + (flag ? 1 : 0) + (soil ? soil.percent : 0);
    }
    return performance.now() - started;
  };
  for (let run = 0; run < WARM_UP_RUNS; run += 1) runOnce();
  const samples = [];
  for (let run = 0; run < RUNS; run += 1) samples.push(runOnce());
  return {
    ...summarize(samples),
    // Keeps the engine from dropping work whose result nobody reads.
    checksum: sink,
  };
}

try {
  const model = await bundleForNode({
    webDir,
    workDir: outDir,
    name: "model",
    exports: [
      `export { projectSpecimen } from "${webDir}/features/plants/model/specimen";`,
      `export { deriveStatus } from "${webDir}/features/plants/model/status";`,
      `export { specimenFlag } from "${webDir}/features/plants/model/flag";`,
      `export { specimenSoil } from "${webDir}/features/plants/model/soil";`,
    ],
  });

  // The client library hands JSON columns over as objects; documents as text are the exception
  // of older rows (one in fifty here). The all-text case shows what parsing adds.
  const scenarios = {
    asDelivered: timeRows(model, makeRows(50)),
    allDocumentsAsText: timeRows(model, makeRows(1)),
  };
  const report = {
    date: new Date().toISOString(),
    commit: measuredCommit(root, "web/features/plants"),
    command: "bench/page/run.sh",
    node: process.version,
    rows: ROWS,
    runs: RUNS,
    warmUpRuns: WARM_UP_RUNS,
    targetMs: TARGET_MS,
    loadAverage: loadAverage(),
    scenarios,
  };

  const ms = (value) => `${value.toFixed(3)} ms`;
  console.log(
    `Specimen model: projection + status + flag + soil over ${ROWS} rows, ${RUNS} runs each`,
  );
  for (const [name, figures] of Object.entries(scenarios))
    console.log(
      `  ${name.padEnd(20)} median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)}, ` +
        `min ${ms(figures.minMs)} (target ${TARGET_MS} ms: median at ` +
        `${((100 * figures.medianMs) / TARGET_MS).toFixed(0)} %)`,
    );
  console.log(`  load average of the machine after the runs: ${report.loadAverage.join(" ")}`);
  const results = join(root, "bench/results");
  mkdirSync(results, { recursive: true });
  const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  const file = join(results, `page-specimen-model-${stamp}.json`);
  writeFileSync(file, `${JSON.stringify(report, null, 2)}\n`);
  console.log(`written ${file}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
