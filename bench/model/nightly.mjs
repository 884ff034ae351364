// The plant model's nightly run over many plants: users with plants spread over a few dozen
// places, the forecast service played by the weather fixture, one run started through
// run-nightly-model, timed from the request to its answer. See bench/README.md.
// Usage: node bench/model/nightly.mjs [--users 1000] [--plants 10] [--places 50]
import { execFileSync } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { parseArgs } from "node:util";

import { repositoryRoot, startBackend } from "../../tests/conformance/lib/backend.mjs";
import { startWeatherFixture } from "../../tests/conformance/lib/weather_fixture.mjs";

const { values: options } = parseArgs({
  options: {
    users: { type: "string", default: "1000" },
    plants: { type: "string", default: "10" },
    places: { type: "string", default: "50" },
  },
});
const users = Number(options.users);
const plantsPer = Number(options.plants);
const places = Number(options.places);
const targetSeconds = 60;

// Users straight into the tables (the sign-up trigger makes their profiles), each plant with
// a profile and two months of waterings every five days.
const seedSql = `
WITH made AS (
  INSERT INTO auth.users (id, email)
  SELECT gen_random_uuid(), 'nightly.' || n || '@example.com' FROM generate_series(1, $1::int) n
  RETURNING id
)
SELECT count(*) FROM made;
UPDATE public.profiles p
SET timezone = 'UTC', weather_enabled = true,
    latitude = 40 + (abs(hashtext(p.user_id::text)) % $1::int) * 0.25, longitude = 10,
    notification_preferences = '{"quiet_hours_start": "00:00", "quiet_hours_end": "00:00"}';
INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna)
SELECT p.user_id, 'Plant ' || k, CASE WHEN k % 3 = 0 THEN 'Ocimum basilicum' ELSE 'Monstera deliciosa' END,
       jsonb_build_object('placement_type', CASE WHEN k % 3 = 0 THEN 'outdoor' ELSE 'indoor' END,
                          'baseline', jsonb_build_object('watering_interval_days', 4 + k % 6),
                          'morphometrics', jsonb_build_object('height_cm', 20 + k))
FROM public.profiles p, generate_series(1, $1::int) k;
INSERT INTO public.care_logs (specimen_id, action_type, created_at)
SELECT s.id, 'water', now() - d * interval '5 days' FROM public.specimens_v4 s, generate_series(1, 12) d;
ANALYZE;`;

const weather = await startWeatherFixture({ lowC: 4, highC: 19 });
const backend = await startBackend({
  args: ["--confirm-email=false", `--weather-url=${weather.url}`],
});
let figures;
try {
  const statements = seedSql
    .split(";")
    .map((text) => text.trim())
    .filter(Boolean);
  await backend.sql(statements[0], [users]);
  await backend.sql(statements[1], [places]);
  await backend.sql(statements[2], [plantsPer]);
  await backend.sql(statements[3]);
  await backend.sql(statements[4]);
  const started = performance.now();
  const { data, error } = await backend
    .serviceClient()
    .functions.invoke("run-nightly-model", { body: {} });
  const seconds = (performance.now() - started) / 1000;
  if (error) throw error;
  figures = {
    seconds: Math.round(seconds * 10) / 10,
    report: data,
    requests: weather.requests.length,
  };
} finally {
  await backend.stop();
  await weather.stop();
}

const commit = execFileSync("git", ["-C", repositoryRoot, "rev-parse", "--short", "HEAD"])
  .toString()
  .trim();
const date = new Date().toISOString();
const results = join(repositoryRoot, "bench", "results");
await mkdir(results, { recursive: true });
await writeFile(
  join(results, `model-nightly-${date.slice(0, 19).replaceAll(":", "")}.json`),
  `${JSON.stringify({ date, commit, command: process.argv.slice(1).join(" "), figures }, null, 2)}\n`,
);
console.log(
  `nightly run: ${figures.report.users} users, ${figures.report.specimens} plants, ` +
    `${figures.report.weather_requests} weather requests in ${figures.seconds} s ` +
    `(target ≤ ${targetSeconds} s: ${figures.seconds <= targetSeconds ? "PASS" : "OVER"})`,
);
