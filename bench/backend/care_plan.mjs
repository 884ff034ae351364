// Today's care plan for a large collection: `care_plan_today` for one user with many live
// specimens, timed inside the database (the procedure alone, as the signed-in user) and through
// the official client (the whole request). See bench/backend/README.md.
// Usage: node bench/backend/care_plan.mjs [--specimens 1000] [--calls 100] [--warmup 10]
import { execFileSync } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { parseArgs } from "node:util";

import { repositoryRoot, startBackend } from "../../tests/conformance/lib/backend.mjs";

const { values: options } = parseArgs({
  options: {
    specimens: { type: "string", default: "1000" },
    calls: { type: "string", default: "100" },
    warmup: { type: "string", default: "10" },
  },
});
const specimenCount = Number(options.specimens);
const calls = Number(options.calls);
const warmup = Number(options.warmup);
const targetMs = 20;

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}
const round = (value) => Math.round(value * 100) / 100;

// Model states as the model writes them (instants with "Z", spread from 10 days ago to 20 days
// ahead), with the odd older forms mixed in: one in ten stored as JSON text, one in twenty with
// bare calendar days, one in fifty with an unreadable date, one in ten snoozed.
const seedSql = `
INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, shadow_state)
SELECT $1, 'Plant ' || n, 'Monstera deliciosa',
       CASE WHEN n % 10 = 0 THEN to_jsonb(doc::text) ELSE doc END
FROM (
  SELECT n, jsonb_build_object(
    'status', CASE WHEN n % 17 = 0 THEN 'thirsty' ELSE 'stable' END,
    'moisture_status', 'normal',
    'virtual_moisture', 55,
    'next_care_events', jsonb_build_object(
      'watering', CASE WHEN n % 50 = 0 THEN 'soon'
                       WHEN n % 20 = 0 THEN to_char(now() + (n % 30 - 10) * interval '1 day',
                                                    'YYYY-MM-DD')
                       ELSE to_char((now() + (n % 30 - 10) * interval '1 day') AT TIME ZONE 'UTC',
                                    'YYYY-MM-DD"T"HH24:MI:SS"Z"') END,
      'fertilizing', to_char((now() + (n % 45 - 5) * interval '1 day') AT TIME ZONE 'UTC',
                             'YYYY-MM-DD"T"HH24:MI:SS"Z"'),
      'fertilize_paused_until', CASE WHEN n % 7 = 0 THEN
        to_char((now() + interval '40 days') AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"') END,
      'photo', to_char((now() + (n % 60 - 30) * interval '1 day') AT TIME ZONE 'UTC',
                       'YYYY-MM-DD"T"HH24:MI:SS"Z"'))) AS doc
  FROM generate_series(1, $2::int) AS n
) seeded`;

const snoozeSql = `
INSERT INTO public.care_snoozes (specimen_id, action, snoozed_until, skip_count)
SELECT id, 'water', now() + interval '2 days', 1
FROM public.specimens_v4 WHERE user_id = $1 AND display_name ~ '0$'`;

const timedSql = `
BEGIN;
SET LOCAL ROLE authenticated;
SELECT set_config('request.jwt.claims', $$CLAIMS$$, true);
SELECT count(*) FROM public.care_plan_today();
COMMIT;`;

const backend = await startBackend({ args: ["--confirm-email=false"] });
let figures;
try {
  const client = backend.client();
  const { data, error } = await client.auth.signUp({
    email: `bench.${Date.now().toString(36)}@example.com`,
    password: "Fern-Leaf-2719",
  });
  if (error) throw error;
  const userId = data.user.id;
  await backend.sql("update public.profiles set timezone = 'Europe/Berlin' where user_id = $1", [
    userId,
  ]);
  await backend.sql(seedSql, [userId, specimenCount]);
  await backend.sql(snoozeSql, [userId]);
  await backend.sql("ANALYZE");
  const claims = JSON.stringify({ sub: userId, role: "authenticated" });
  const inDatabase = timedSql.replace("$$CLAIMS$$", `'${claims}'`);

  const timeDatabase = async () => {
    const started = performance.now();
    await backend.sql(inDatabase);
    return { elapsed: performance.now() - started, rows: null };
  };
  const timeClient = async () => {
    const started = performance.now();
    const plan = await client.rpc("care_plan_today");
    if (plan.error) throw plan.error;
    return { elapsed: performance.now() - started, rows: plan.data.length };
  };
  const series = async (once) => {
    for (let i = 0; i < warmup; i += 1) await once();
    const samples = [];
    let rows = 0;
    for (let i = 0; i < calls; i += 1) {
      const timing = await once();
      samples.push(timing.elapsed);
      rows = timing.rows;
    }
    samples.sort((a, b) => a - b);
    return {
      rows,
      p50_ms: round(percentile(samples, 0.5)),
      p95_ms: round(percentile(samples, 0.95)),
    };
  };
  figures = {
    specimens: specimenCount,
    calls,
    database: await series(timeDatabase),
    client: await series(timeClient),
  };
} finally {
  await backend.stop();
}

const commit = execFileSync("git", ["-C", repositoryRoot, "rev-parse", "--short", "HEAD"])
  .toString()
  .trim();
const date = new Date().toISOString();
const results = join(repositoryRoot, "bench", "results");
await mkdir(results, { recursive: true });
await writeFile(
  join(results, `care-plan-${date.slice(0, 19).replaceAll(":", "")}.json`),
  `${JSON.stringify({ date, commit, command: process.argv.slice(1).join(" "), figures }, null, 2)}\n`,
);
const verdict = figures.database.p50_ms <= targetMs ? "PASS" : "OVER";
console.log(
  `care_plan_today, ${figures.specimens} specimens, ${calls} calls: ` +
    `in the database p50 ${figures.database.p50_ms} ms, p95 ${figures.database.p95_ms} ms ` +
    `(target p50 ≤ ${targetMs} ms: ${verdict}); through the client p50 ` +
    `${figures.client.p50_ms} ms, p95 ${figures.client.p95_ms} ms (${figures.client.rows} rows)`,
);
