// The sanctuary read of a large collection, as the page makes it through the official client:
// live specimens newest first, their model state from the shadow view, and their waterings, three
// requests however many plants there are. See bench/backend/README.md.
// Usage: node bench/backend/sanctuary_read.mjs [--specimens 1000] [--waterings 5] [--reads 200]
//        [--warmup 20] [--reference <build dir> [--reference-args "..."]]
// With --reference, the same measurement runs again against the fernholt-backend of that build
// directory, one after the other, and the ratio of the two p95 figures is printed.
import { execFileSync } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { performance } from "node:perf_hooks";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: {
    specimens: { type: "string", default: "1000" },
    waterings: { type: "string", default: "5" },
    reads: { type: "string", default: "200" },
    warmup: { type: "string", default: "20" },
    reference: { type: "string" },
    // Builds before the request head limit grew refuse a thousand ids in one address.
    "reference-args": { type: "string", default: "--max-header-bytes=65536" },
    "backend-args": { type: "string", default: "" },
    json: { type: "boolean", default: false },
  },
});
const specimenCount = Number(options.specimens);
const wateringsPer = Number(options.waterings);
const reads = Number(options.reads);
const warmup = Number(options.warmup);
const targetP95Ms = 50;

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

// A profile and model state of the size the page stores for a plant identified from a photo.
const dna = {
  identity: { common_name: "Swiss cheese plant", confidence: 0.93, growth_stage: "mature" },
  taxonomy: { family: "Araceae", genus: "Monstera", native_regions: ["Mexico", "Panama"] },
  baseline: { watering_interval_days: 7, fertilizing_interval_days: 30, temp_min_c: 12 },
  horticulture_intelligence: {
    light_requirement: "Bright indirect light",
    humidity_preference: "High",
    care_notes: "Let the top few centimetres of soil dry out between waterings.".repeat(4),
  },
  physical: {
    pot_size_id: null,
    surface_diameter_cm: 21,
    estimated_volume_l: 4,
    soil_multiplier: 1,
  },
  inception_env: { location_context: "Living room" },
};
const shadow = {
  status: "healthy",
  moisture_status: "normal",
  virtual_moisture: 62,
  daily_depletion_percentage: 7.5,
  next_care_events: { watering: "2026-12-20T08:00:00Z", fertilizing: "2027-01-10T08:00:00Z" },
  last_action_timestamps: { watering: "2026-12-13T08:00:00Z" },
  current_watering_interval_days: 7,
  propagation_readiness: { optimal_seasons: ["spring", "summer"], method: "cutting", score: 0.7 },
};

async function measure() {
  const { anonKey, startBackend } = await import("../../tests/conformance/lib/backend.mjs");
  const extra = options["backend-args"].split(" ").filter(Boolean);
  const backend = await startBackend({ args: ["--confirm-email=false", ...extra] });
  try {
    const client = backend.client();
    const { data, error } = await client.auth.signUp({
      email: `bench.${Date.now().toString(36)}@example.com`,
      password: "Fern-Leaf-2719",
    });
    if (error) throw error;
    const userId = data.user.id;
    await backend.sql(
      `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna, shadow_state,
                                        vitality_score, last_calibration, created_at)
       SELECT $1, 'Plant ' || n, 'Monstera deliciosa', $2::jsonb, $3::jsonb, 80, now(),
              now() - n * interval '1 hour'
         FROM generate_series(1, $4::int) AS n`,
      [userId, JSON.stringify(dna), JSON.stringify(shadow), specimenCount],
    );
    await backend.sql(
      `INSERT INTO public.care_logs (specimen_id, action_type, created_at)
       SELECT s.id, 'water', now() - k * interval '3 days'
         FROM public.specimens_v4 s, generate_series(1, $1::int) AS k`,
      [wateringsPer],
    );
    await backend.sql("ANALYZE");

    async function readOnce() {
      const started = performance.now();
      const live = await client
        .from("specimens_v4")
        .select("*")
        .eq("user_id", userId)
        .is("archived_at", null)
        .order("created_at", { ascending: false });
      if (live.error) throw live.error;
      const listed = performance.now();
      const ids = live.data.map((row) => row.id);
      const [models, waterings] = await Promise.all([
        client
          .from("specimen_shadow_v5")
          .select("id, vitality_score, last_calibration, shadow_state")
          .in("id", ids),
        client
          .from("care_logs")
          .select("specimen_id, created_at")
          .in("specimen_id", ids)
          .eq("action_type", "water")
          .order("created_at", { ascending: false })
          .order("id", { ascending: false })
          .range(0, 999),
      ]);
      if (models.error) throw models.error;
      if (waterings.error) throw waterings.error;
      const elapsed = performance.now() - started;
      if (live.data.length !== specimenCount || models.data.length !== specimenCount) {
        throw new Error(`read ${live.data.length} specimens and ${models.data.length} models`);
      }
      return { elapsed, list: listed - started };
    }

    for (let i = 0; i < warmup; i += 1) await readOnce();
    const payloadBytes = (
      await fetch(
        `${backend.url}/rest/v1/specimens_v4?select=*&user_id=eq.${userId}&archived_at=is.null`,
        { headers: { apikey: anonKey, Authorization: `Bearer ${data.session.access_token}` } },
      ).then((response) => response.arrayBuffer())
    ).byteLength;
    const timings = [];
    for (let i = 0; i < reads; i += 1) timings.push(await readOnce());
    const samples = timings.map((timing) => timing.elapsed).sort((a, b) => a - b);
    const lists = timings.map((timing) => timing.list).sort((a, b) => a - b);
    const round = (value) => Math.round(value * 100) / 100;
    return {
      specimens: specimenCount,
      waterings: specimenCount * wateringsPer,
      reads,
      p50_ms: round(percentile(samples, 0.5)),
      p95_ms: round(percentile(samples, 0.95)),
      max_ms: round(samples.at(-1)),
      // The first read alone: the rows themselves, before the two reads that name their ids.
      list_p50_ms: round(percentile(lists, 0.5)),
      payload_bytes: payloadBytes,
    };
  } finally {
    await backend.stop();
  }
}

// The reference runs in a process of its own: the harness picks its program when it loads.
function measureReference(buildDir) {
  const args = [fileURLToPath(import.meta.url), "--json"];
  args.push(`--backend-args=${options["reference-args"]}`);
  for (const name of ["specimens", "waterings", "reads", "warmup"]) {
    args.push(`--${name}`, options[name]);
  }
  const output = execFileSync(process.execPath, args, {
    env: { ...process.env, FERNHOLT_BUILD_DIR: resolve(buildDir) },
  });
  return JSON.parse(output.toString().trim().split("\n").at(-1));
}

const figures = await measure();
if (options.json) {
  console.log(JSON.stringify(figures));
} else {
  const { repositoryRoot } = await import("../../tests/conformance/lib/backend.mjs");
  const reference = options.reference ? measureReference(options.reference) : null;
  const commit = execFileSync("git", ["-C", repositoryRoot, "rev-parse", "--short", "HEAD"])
    .toString()
    .trim();
  const date = new Date().toISOString();
  const record = {
    date,
    commit,
    command: process.argv.slice(1).join(" "),
    figures,
    target_p95_ms: targetP95Ms,
    reference: reference && { build_dir: options.reference, figures: reference },
    p95_ratio: reference && Math.round((figures.p95_ms / reference.p95_ms) * 100) / 100,
  };
  const results = join(repositoryRoot, "bench", "results");
  await mkdir(results, { recursive: true });
  const file = join(results, `sanctuary-read-${date.slice(0, 19).replaceAll(":", "")}.json`);
  await writeFile(file, `${JSON.stringify(record, null, 2)}\n`);
  const line = (label, f) =>
    `${label}: ${f.specimens} specimens, ${f.waterings} waterings, ${f.reads} reads: ` +
    `p50 ${f.p50_ms} ms, p95 ${f.p95_ms} ms, max ${f.max_ms} ms ` +
    `(first read p50 ${f.list_p50_ms} ms, ${Math.round(f.payload_bytes / 1024)} KB)`;
  console.log(
    `${line("this build", figures)} (target p95 ≤ ${targetP95Ms} ms: ` +
      `${figures.p95_ms <= targetP95Ms ? "PASS" : "OVER"})`,
  );
  if (reference) {
    console.log(line("reference", reference));
    console.log(`p95 ratio (this build ÷ reference): ${record.p95_ratio}`);
  }
  console.log(`written to ${file}`);
}
