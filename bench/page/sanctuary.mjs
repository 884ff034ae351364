// The sanctuary list's benchmark: filters and sorts 1,000 presented specimens the way the screen
// does on every change of the address (search, status, room, place, order), against the 2 ms
// median target, and times presenting the 1,000 (what the screen does when the data or the day
// changes) for reference. The page's TypeScript is bundled for Node first, so what is timed is
// the shipped code. Specimens mix statuses, scores, rooms in and out of doors, moisture readings
// and findings, as a real collection does.
// Then, when the backend is built, the screen itself: the page built for the journeys, the real
// backend holding 1,000 plants, headless Chromium; each load times from the end of the last of
// the collection's three reads to the frame after the first cards are in the document (target
// 300 ms median), over 7 loads after one warm-up.
// Writes bench/results/page-sanctuary-<time>.json with every sample.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { loadAverage, measuredCommit, percentile, timeRuns } from "./bench_support.mjs";
import { bundleForNode } from "./bundle_for_node.mjs";
import { withSignedInPage } from "./signed_in_page.mjs";

const root = resolve(import.meta.dirname, "../..");
const webDir = join(root, "web");
const SIZE = 1000;
const WARM_UP_RUNS = 50;
const RUNS = 300;
const TARGET_MS = 2;
const PAINT_TARGET_MS = 300;
const PAINT_LOADS = 7;

const outDir = mkdtempSync(join(tmpdir(), "fh-bench-sanctuary-"));

const NOW = Date.parse("2026-06-15T12:00:00.000Z");
const DAY = 86_400_000;
const iso = (ms) => new Date(ms).toISOString();
const ROOMS = ["Living room", "Kitchen", "Office", "Bedroom", "Bath", "Hall", "Study", "Balcony"];
const ROOMS_OUTDOORS = new Set(["Balcony", "Garden"]);
const WORDS = ["Monstera", "Ficus", "Fern", "Pothos", "Calathea", "Aloe", "Basil", "Orchid"];

function generator(seed) {
  let state = seed;
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
    return state / 2_147_483_648;
  };
}

function makeRows() {
  const random = generator(11);
  const pick = (list) => list[Math.floor(random() * list.length)];
  return Array.from({ length: SIZE }, (_, index) => ({
    id: `00000000-0000-4000-8000-${String(index).padStart(12, "0")}`,
    user_id: "u1",
    display_name: `${pick(WORDS)} ${index}`,
    scientific_name: `${pick(WORDS)}us ${pick(["major", "minor", "elegans"])}`,
    vitality_score: index % 9 === 0 ? null : Math.round(random() * 100),
    created_at: iso(NOW - index * 3_600_000),
    dna: {
      identity: { common_name: index % 3 ? `${pick(WORDS)} plant` : null },
      inception_env: {
        location_context: index % 41 === 0 ? null : pick([...ROOMS, "Garden"]),
      },
    },
    shadow_state: {
      status: pick(["healthy", "thirsty", "declining", "stable", "pending"]),
      virtual_moisture: random() < 0.8 ? Math.round(random() * 100) : null,
      last_calibrated_at: iso(NOW - random() * 3 * DAY),
      last_action_timestamps: { watering: iso(NOW - random() * 8 * DAY) },
      next_care_events: { watering: iso(NOW + (random() * 10 - 3) * DAY) },
      repotting_needed: random() < 0.05,
      annotation_regions:
        random() < 0.1 ? [{ label: "Leaf spot", bbox: [0, 0, 1, 1], severity: "moderate" }] : [],
    },
  }));
}

const time = (runOnce) => timeRuns(runOnce, { warmUpRuns: WARM_UP_RUNS, runs: RUNS });

// The journeys' own stack: their page build, their page server, the conformance backend.
async function paintTimes(rows) {
  return withSignedInPage({ seed: seedCollection, use: timeFirstCards });

  async function seedCollection({ backend, account }) {
    const { userId } = account;
    await backend.sql(
      `INSERT INTO public.specimens_v4
         (user_id, display_name, scientific_name, vitality_score, created_at, dna, shadow_state)
       SELECT $2, display_name, scientific_name, vitality_score, created_at, dna, shadow_state
         FROM jsonb_to_recordset($1::jsonb) AS r(display_name text, scientific_name text,
              vitality_score int, created_at timestamptz, dna jsonb, shadow_state jsonb)`,
      [JSON.stringify(rows), userId],
    );
  }

  async function timeFirstCards({ page, origin }) {
    // The frame after the first card enters the document is the one that paints it.
    await page.addInitScript(() => {
      new MutationObserver((_, observer) => {
        if (!document.querySelector(".specimen-card__link")) return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => (window.__firstCards = performance.now())));
      }).observe(document, { childList: true, subtree: true });
    });
    const samples = [];
    for (let load = 0; load <= PAINT_LOADS; load += 1) {
      await page.goto(`${origin}/sanctuary`);
      await page.waitForFunction(() => window.__firstCards !== undefined, null, {
        timeout: 60_000,
      });
      const sample = await page.evaluate(() => {
        const reads = performance
          .getEntriesByType("resource")
          .filter((entry) =>
            /\/rest\/v1\/(specimens_v4|specimen_shadow_v5|care_logs)/.test(entry.name),
          );
        const dataAt = Math.max(...reads.map((entry) => entry.responseEnd));
        return {
          dataToCardsMs: window.__firstCards - dataAt,
          cards: document.querySelectorAll(".specimen-card__link").length,
        };
      });
      if (load > 0) samples.push(sample);
    }
    const sorted = samples.map((sample) => sample.dataToCardsMs).sort((a, b) => a - b);
    return {
      loads: PAINT_LOADS,
      targetMs: PAINT_TARGET_MS,
      medianMs: percentile(sorted, 0.5),
      maxMs: sorted[sorted.length - 1],
      cards: samples[0]?.cards,
      samples,
    };
  }
}

try {
  const page = await bundleForNode({
    webDir,
    workDir: outDir,
    name: "sanctuary",
    exports: [
      `export { projectSpecimen } from "${webDir}/features/plants/model/specimen";`,
      `export { presentSpecimen } from "${webDir}/features/sanctuary/model/present-specimen";`,
      `export { SANCTUARY_LABELS } from "${webDir}/features/sanctuary/model/labels";`,
      `export { filterAndSortSpecimens, deriveFilterCounts } from "${webDir}/features/sanctuary/model/filters";`,
      `export { deriveRoomChips, foldRoomChips } from "${webDir}/features/sanctuary/model/room-chips";`,
    ],
  });
  const specimens = makeRows().map(page.projectSpecimen);
  const present = () =>
    specimens.map((specimen) =>
      page.presentSpecimen(specimen, page.SANCTUARY_LABELS, undefined, undefined, null, null, {
        resting: false,
        restingUntil: null,
        nowMs: NOW,
      }),
    );
  const presented = present();
  const placeOf = (room) =>
    ROOMS_OUTDOORS.has(room) ? "outdoor" : ROOMS.includes(room) ? "indoor" : null;
  const base = {
    filter: "All",
    query: "",
    zone: "__all__",
    sort: "recent",
    place: "all",
    placeOf,
  };
  // What the screen recomputes when the address changes: the cards shown and their chips.
  const views = {
    everythingByName: { ...base, sort: "name" },
    searchByVitality: { ...base, query: "fern", sort: "vitality" },
    needsALookByStatus: { ...base, filter: "Need", sort: "status" },
    roomIndoorsByName: {
      ...base,
      zone: "Kitchen",
      place: "indoor",
      sort: "name",
    },
  };
  let sink = 0;
  const scenarios = {};
  for (const [name, criteria] of Object.entries(views)) {
    scenarios[name] = time(() => {
      const shown = page.filterAndSortSpecimens(presented, criteria);
      const counts = page.deriveFilterCounts(presented);
      const rooms = page.foldRoomChips(page.deriveRoomChips(presented, criteria), criteria.zone);
      sink += shown.length + counts.All + rooms.visible.length;
    });
  }
  const presenting = time(() => {
    sink += present().length;
  });
  const paint = await paintTimes(
    makeRows().map(
      ({ display_name, scientific_name, vitality_score, created_at, dna, shadow_state }) => ({
        display_name,
        scientific_name,
        vitality_score,
        created_at,
        dna,
        shadow_state,
      }),
    ),
  );
  const report = {
    date: new Date().toISOString(),
    commit: measuredCommit(root, "web/features/sanctuary"),
    command: "bench/page/run.sh",
    node: process.version,
    specimens: SIZE,
    runs: RUNS,
    warmUpRuns: WARM_UP_RUNS,
    targetMs: TARGET_MS,
    loadAverage: loadAverage(),
    scenarios,
    presenting,
    paint,
    checksum: sink,
  };
  const ms = (value) => `${value.toFixed(3)} ms`;
  console.log(
    `Sanctuary list: filter + sort + counts + room chips over ${SIZE} cards, ${RUNS} runs`,
  );
  for (const [name, figures] of Object.entries(scenarios))
    console.log(
      `  ${name.padEnd(20)} median ${ms(figures.medianMs)}, p95 ${ms(figures.p95Ms)}, ` +
        `min ${ms(figures.minMs)} (target ${TARGET_MS} ms: median at ` +
        `${((100 * figures.medianMs) / TARGET_MS).toFixed(0)} %)`,
    );
  console.log(
    `  presenting ${SIZE} cards (no target): median ${ms(presenting.medianMs)}, ` +
      `p95 ${ms(presenting.p95Ms)}`,
  );
  if (paint)
    console.log(
      `Sanctuary screen in Chromium: ${paint.cards} cards in the document, data to first cards ` +
        `median ${ms(paint.medianMs)}, max ${ms(paint.maxMs)} over ${paint.loads} loads ` +
        `(target ${PAINT_TARGET_MS} ms)`,
    );
  else console.log("Sanctuary screen in Chromium: skipped, the backend is not built");
  console.log(`  load average of the machine after the runs: ${report.loadAverage.join(" ")}`);
  const results = join(root, "bench/results");
  mkdirSync(results, { recursive: true });
  const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
  const file = join(results, `page-sanctuary-${stamp}.json`);
  writeFileSync(file, `${JSON.stringify(report, null, 2)}\n`);
  console.log(`written ${file}`);
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
