// Realtime insert-to-delivery latency with 100 subscribed clients: see bench/backend/README.md.
// Usage: node bench/backend/realtime_delivery.mjs [--clients 100] [--rows 1000] [--warmup 50]
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { parseArgs } from "node:util";
import { execFileSync } from "node:child_process";

import { repositoryRoot, startBackend } from "../../tests/conformance/lib/backend.mjs";
import { notesSql, signedToken, watch } from "../../tests/conformance/realtime/support.mjs";

const { values: options } = parseArgs({
  options: {
    clients: { type: "string", default: "100" },
    rows: { type: "string", default: "1000" },
    warmup: { type: "string", default: "50" },
  },
});
const clientCount = Number(options.clients);
const rowCount = Number(options.rows);
const warmup = Number(options.warmup);

// Rows every subscriber may read, for the fan-out case: one insert, every client told.
const sharedSql = `
create table public.bulletins (id bigint generated always as identity primary key, body text);
alter table public.bulletins enable row level security;
create policy everyone_signed_in on public.bulletins for select to authenticated using (true);
grant select on public.bulletins to authenticated;
select realtime.publish('public', 'bulletins');
`;

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const round = (value) => Math.round(value * 100) / 100;
  return {
    samples: sorted.length,
    p50_ms: round(percentile(sorted, 0.5)),
    p95_ms: round(percentile(sorted, 0.95)),
    p99_ms: round(percentile(sorted, 0.99)),
    max_ms: round(sorted.at(-1)),
  };
}

const backend = await startBackend();
const clients = [];
try {
  await backend.sql(notesSql + sharedSql);
  // Tokens are minted with the installation's secret: 100 sign-ups would meet the rate limit.
  const users = [];
  for (let i = 0; i < clientCount; i += 1) {
    const id = (await backend.sql("select gen_random_uuid() as id"))[0].id;
    const token = await signedToken(backend, {
      sub: id,
      role: "authenticated",
      exp: Math.floor(Date.now() / 1000) + 3600,
    });
    const client = backend.client();
    await client.realtime.setAuth(token);
    clients.push(client);
    users.push({ id, client });
  }
  const own = await Promise.all(
    users.map(
      ({ id, client }) =>
        watch(client, `desktop-notifications:${id}`, [
          { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${id}` },
        ]).subscribed,
    ),
  );
  const shared = await Promise.all(
    users.map(
      ({ client }) =>
        watch(client, "bulletins", [{ event: "INSERT", schema: "public", table: "bulletins" }])
          .subscribed,
    ),
  );

  // (a) One row for one of the 100 subscribers, one at a time: insert sent → event received.
  const single = [];
  for (let i = 0; i < warmup + rowCount; i += 1) {
    const target = i % clientCount;
    const started = performance.now();
    await backend.sql("insert into public.notes (user_id, body) values ($1, $2)", [
      users[target].id,
      String(i),
    ]);
    await own[target].next();
    if (i >= warmup) single.push(performance.now() - started);
  }

  // (b) One row every subscriber may read: insert sent → the last of the 100 events received.
  const fanOut = [];
  const fanOutRows = Math.max(1, Math.floor(rowCount / 10));
  for (let i = 0; i < Math.ceil(warmup / 10) + fanOutRows; i += 1) {
    const started = performance.now();
    await backend.sql("insert into public.bulletins (body) values ($1)", [String(i)]);
    await Promise.all(shared.map((watcher) => watcher.next()));
    if (i >= Math.ceil(warmup / 10)) fanOut.push(performance.now() - started);
  }

  const result = {
    date: new Date().toISOString(),
    commit: execFileSync("git", ["rev-parse", "--short", "HEAD"], { cwd: repositoryRoot })
      .toString()
      .trim(),
    command: `node bench/backend/realtime_delivery.mjs ${process.argv.slice(2).join(" ")}`.trim(),
    clients: clientCount,
    single_subscriber: summary(single),
    fan_out_to_all: summary(fanOut),
    target: "single_subscriber p95 <= 20 ms",
  };
  console.log(
    `insert to delivery, ${clientCount} clients subscribed:\n` +
      `  (a) row for one subscriber  p50 ${result.single_subscriber.p50_ms} ms  ` +
      `p95 ${result.single_subscriber.p95_ms} ms  p99 ${result.single_subscriber.p99_ms} ms  ` +
      `(target p95 <= 20 ms: ${result.single_subscriber.p95_ms <= 20 ? "PASS" : "OVER"})\n` +
      `  (b) row for all, last one   p50 ${result.fan_out_to_all.p50_ms} ms  ` +
      `p95 ${result.fan_out_to_all.p95_ms} ms  p99 ${result.fan_out_to_all.p99_ms} ms`,
  );
  const folder = join(repositoryRoot, "bench", "results");
  await mkdir(folder, { recursive: true });
  const file = join(folder, `realtime-${result.date.replace(/[:.]/g, "-")}.json`);
  await writeFile(file, JSON.stringify(result, null, 2) + "\n");
  console.log(`written to ${file}`);
} finally {
  for (const client of clients) await client.removeAllChannels();
  await backend.stop();
}
