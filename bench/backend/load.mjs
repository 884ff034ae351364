// Load and idle soak of the backend: many signed-in clients of the official client at once, each
// doing what the page does through a day (reading the collection and the care ledger, asking for
// today's plan, logging care and sometimes undoing it, refreshing its session) with a pause
// between steps, each subscribed to its own notifications while the driver writes notification
// rows the way the nightly model does. Reports errors, latency per kind of request (p50, p95,
// p99), realtime delivery, and the memory of the backend and its PostgreSQL over the run; then,
// optionally, stays idle and follows the memory back down. See bench/backend/README.md.
// Usage: node bench/backend/load.mjs [--clients 200] [--seconds 600] [--warmup 30]
//        [--think-ms 1000] [--plants 20] [--idle-seconds 0]
import { readFile, readdir, writeFile, mkdir } from "node:fs/promises";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { parseArgs } from "node:util";

import { loadAverage, measuredCommit, percentile } from "../page/bench_support.mjs";

const { values: options } = parseArgs({
  options: {
    clients: { type: "string", default: "200" },
    seconds: { type: "string", default: "600" },
    warmup: { type: "string", default: "30" },
    "think-ms": { type: "string", default: "1000" },
    plants: { type: "string", default: "20" },
    "idle-seconds": { type: "string", default: "0" },
  },
});
const clientCount = Number(options.clients);
const runMs = Number(options.seconds) * 1000;
const warmupMs = Number(options.warmup) * 1000;
const thinkMs = Number(options["think-ms"]);
const plantsPerUser = Number(options.plants);
const idleMs = Number(options["idle-seconds"]) * 1000;
const SAMPLE_EVERY_MS = 10_000;
const P99_TARGET_MS = 50;
const password = "Fern-Leaf-2719";

const { repositoryRoot, startBackend } = await import("../../tests/conformance/lib/backend.mjs");

// What one signed-in client does, and how often, as the page does it.
const STEPS = [
  { name: "sanctuary", weight: 30, run: readSanctuary },
  { name: "care ledger", weight: 25, run: readLedger },
  { name: "care plan", weight: 15, run: readPlan },
  { name: "log care", weight: 15, run: logCare },
  { name: "undo care", weight: 5, run: undoCare },
  { name: "refresh", weight: 10, run: refresh },
];
const totalWeight = STEPS.reduce((sum, step) => sum + step.weight, 0);

function pickStep() {
  let roll = Math.random() * totalWeight;
  for (const step of STEPS) {
    roll -= step.weight;
    if (roll < 0) return step;
  }
  return STEPS[0];
}

const failed = (result) => {
  if (result.error) throw new Error(result.error.message ?? String(result.error));
  return result.data;
};

async function readSanctuary(user) {
  failed(
    await user.client
      .from("specimens_v4")
      .select("*")
      .eq("user_id", user.id)
      .is("archived_at", null)
      .order("created_at", { ascending: false }),
  );
}

async function readLedger(user) {
  const since = new Date(Date.now() - 180 * 86_400_000).toISOString();
  failed(
    await user.client
      .from("care_logs")
      .select("specimen_id, action_type, created_at")
      .gte("created_at", since)
      .order("created_at", { ascending: false })
      .range(0, 999),
  );
}

async function readPlan(user) {
  failed(await user.client.rpc("care_plan_today"));
}

async function logCare(user) {
  const plant = user.plants[Math.floor(Math.random() * user.plants.length)];
  const rows = failed(
    await user.client
      .from("care_logs")
      .insert({ specimen_id: plant, action_type: "water", details: { amount_ml: 250 } })
      .select("id"),
  );
  user.logged.push(rows[0].id);
}

async function undoCare(user) {
  const id = user.logged.pop();
  if (!id) return readLedger(user);
  failed(await user.client.from("care_logs").delete().eq("id", id));
}

async function refresh(user) {
  failed(await user.client.auth.refreshSession());
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function signUpAll(backend) {
  const users = [];
  // A few at a time: each sign-up hashes a password.
  for (let first = 0; first < clientCount; first += 8) {
    const batch = Array.from({ length: Math.min(8, clientCount - first) }, async (_, offset) => {
      const client = backend.client({ auth: { autoRefreshToken: false } });
      const email = `load.${first + offset}.${Date.now().toString(36)}@example.com`;
      const { id } = failed(await client.auth.signUp({ email, password })).user;
      return { client, id, plants: [], logged: [] };
    });
    users.push(...(await Promise.all(batch)));
  }
  return users;
}

async function seedCollections(backend, users) {
  await backend.sql(
    `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, vitality_score,
                                      shadow_state, created_at)
     SELECT u, 'Plant ' || n, 'Monstera deliciosa', 70,
            jsonb_build_object('status', 'healthy', 'virtual_moisture', 60,
              'next_care_events', jsonb_build_object('watering', now() + n * interval '1 day')),
            now() - n * interval '1 hour'
       FROM unnest($1::uuid[]) AS u, generate_series(1, $2::int) AS n`,
    [users.map((user) => user.id), plantsPerUser],
  );
  // Half a year of waterings, one every five days per plant.
  await backend.sql(
    `INSERT INTO public.care_logs (specimen_id, action_type, created_at)
     SELECT s.id, 'water', now() - k * interval '5 days'
       FROM public.specimens_v4 s, generate_series(1, 36) AS k`,
  );
  await backend.sql("ANALYZE");
  const rows = await backend.sql(`SELECT id, user_id FROM public.specimens_v4`);
  const byUser = new Map(users.map((user) => [user.id, user]));
  for (const row of rows) byUser.get(row.user_id)?.plants.push(row.id);
}

// The resident memory of the backend process and the proportional share of its PostgreSQL
// cluster's processes, in MiB.
async function memoryOf(backend) {
  const status = await readFile(`/proc/${backend.process.pid}/status`, "utf8");
  const rssKiB = Number(/^VmRSS:\s+(\d+)/m.exec(status)?.[1] ?? 0);
  let clusterKiB = 0;
  const pidFile = join(backend.dataDir, "postgres", "postmaster.pid");
  const postmaster = Number((await readFile(pidFile, "utf8").catch(() => "")).split("\n")[0]);
  if (postmaster) {
    for (const entry of await readdir("/proc")) {
      if (!/^\d+$/.test(entry)) continue;
      const pid = Number(entry);
      const stat = await readFile(`/proc/${pid}/stat`, "utf8").catch(() => "");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (pid !== postmaster && parent !== postmaster) continue;
      const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8").catch(() => "");
      clusterKiB += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    }
  }
  return { backendRssMiB: rssKiB / 1024, clusterPssMiB: clusterKiB / 1024 };
}

function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return {
    count: sorted.length,
    p50Ms: percentile(sorted, 0.5) ?? null,
    p95Ms: percentile(sorted, 0.95) ?? null,
    p99Ms: percentile(sorted, 0.99) ?? null,
    maxMs: sorted.at(-1) ?? null,
  };
}

async function run() {
  // Every simulated user signs up from this one address, past the per-address sign-up limit.
  const backend = await startBackend({
    args: ["--confirm-email=false", `--sign-up-per-hour=${Math.max(clientCount, 30)}`],
  });
  const report = {
    date: new Date().toISOString(),
    commit: measuredCommit(repositoryRoot, "backend"),
    command: `node bench/backend/load.mjs ${process.argv.slice(2).join(" ")}`.trim(),
    settings: { clientCount, runMs, warmupMs, thinkMs, plantsPerUser, idleMs },
  };
  try {
    const users = await signUpAll(backend);
    await seedCollections(backend, users);
    await pause(3000);
    report.memoryIdleBefore = await memoryOf(backend);

    // Each client hears its own notifications; the driver writes one a second for someone.
    const sentAt = new Map();
    const deliveries = [];
    let strayDeliveries = 0;
    await Promise.all(
      users.map(
        (user) =>
          new Promise((resolve, reject) => {
            user.client
              .channel(`notifications:${user.id}`)
              .on(
                "postgres_changes",
                { event: "INSERT", schema: "public", table: "notifications" },
                (payload) => {
                  if (payload.new.user_id !== user.id) strayDeliveries += 1;
                  const sent = sentAt.get(payload.new.id);
                  if (sent !== undefined) deliveries.push(performance.now() - sent);
                },
              )
              .subscribe((state) => {
                if (state === "SUBSCRIBED") resolve();
                else if (state === "CHANNEL_ERROR" || state === "TIMED_OUT")
                  reject(new Error(state));
              });
          }),
      ),
    );

    const latencies = new Map(STEPS.map((step) => [step.name, []]));
    const errors = new Map();
    const memory = [];
    const started = performance.now();
    const measuring = () => performance.now() - started >= warmupMs;
    const running = () => performance.now() - started < warmupMs + runMs;

    const sampler = (async () => {
      while (running()) {
        await pause(SAMPLE_EVERY_MS);
        memory.push({
          atS: Math.round((performance.now() - started) / 1000),
          ...(await memoryOf(backend)),
        });
      }
    })();
    const notifier = (async () => {
      for (let n = 0; running(); n += 1) {
        const user = users[n % users.length];
        const sent = performance.now();
        const [row] = await backend.sql(
          `INSERT INTO public.notifications (user_id, type, title, message)
           VALUES ($1, 'care_due', 'Care due today', 'Load run') RETURNING id`,
          [user.id],
        );
        if (measuring()) sentAt.set(row.id, sent);
        await pause(1000);
      }
    })();
    const clients = users.map(async (user) => {
      await pause(Math.random() * thinkMs);
      while (running()) {
        const step = pickStep();
        const began = performance.now();
        try {
          await step.run(user);
          if (measuring()) latencies.get(step.name).push(performance.now() - began);
        } catch (failure) {
          const key = `${step.name}: ${failure.message}`;
          errors.set(key, (errors.get(key) ?? 0) + 1);
        }
        await pause(thinkMs * (0.5 + Math.random()));
      }
    });
    await Promise.all([...clients, sampler, notifier]);
    await pause(2000);

    report.requests = Object.fromEntries(
      [...latencies].map(([name, samples]) => [name, summary(samples)]),
    );
    report.all = summary([...latencies.values()].flat());
    report.errors = Object.fromEntries(errors);
    report.realtime = {
      sent: sentAt.size,
      delivered: deliveries.length,
      strayDeliveries,
      ...summary(deliveries),
    };
    report.memory = memory;
    for (const user of users) await user.client.removeAllChannels();

    if (idleMs > 0) {
      const idle = [];
      const idleStarted = performance.now();
      while (performance.now() - idleStarted < idleMs) {
        await pause(Math.min(60_000, idleMs));
        idle.push({
          atS: Math.round((performance.now() - idleStarted) / 1000),
          ...(await memoryOf(backend)),
        });
      }
      report.memoryIdleAfter = idle;
    }
  } finally {
    report.loadAverage = loadAverage();
    await backend.stop();
  }
  return report;
}

const report = await run();
const ms = (value) => (value === null ? "–" : `${value.toFixed(1)} ms`);
console.log(
  `${clientCount} clients, ${runMs / 1000} s after ${warmupMs / 1000} s warm-up, ` +
    `a step every ${thinkMs} ms ± 50 % per client`,
);
for (const [name, figures] of Object.entries(report.requests))
  console.log(
    `  ${name.padEnd(12)} ${String(figures.count).padStart(7)}  p50 ${ms(figures.p50Ms)}  ` +
      `p95 ${ms(figures.p95Ms)}  p99 ${ms(figures.p99Ms)}`,
  );
const errorCount = Object.values(report.errors).reduce((sum, count) => sum + count, 0);
console.log(
  `  all          ${String(report.all.count).padStart(7)}  p99 ${ms(report.all.p99Ms)} ` +
    `(target ${P99_TARGET_MS} ms), errors ${errorCount} (target 0)`,
);
for (const [what, count] of Object.entries(report.errors)) console.log(`    ${count} × ${what}`);
console.log(
  `  realtime: ${report.realtime.delivered} of ${report.realtime.sent} notifications delivered, ` +
    `p99 ${ms(report.realtime.p99Ms)}, ${report.realtime.strayDeliveries} to someone else`,
);
const first = report.memory[0];
const last = report.memory.at(-1);
const mib = (value) => `${value.toFixed(1)} MiB`;
if (first && last)
  console.log(
    `  memory: backend RSS ${mib(report.memoryIdleBefore.backendRssMiB)} idle, ` +
      `${mib(first.backendRssMiB)} at ${first.atS} s, ${mib(last.backendRssMiB)} at ${last.atS} s; ` +
      `PostgreSQL PSS ${mib(report.memoryIdleBefore.clusterPssMiB)} idle, ` +
      `${mib(first.clusterPssMiB)} → ${mib(last.clusterPssMiB)}`,
  );
const idleEnd = report.memoryIdleAfter?.at(-1);
if (idleEnd)
  console.log(
    `  after ${idleEnd.atS} s idle: backend RSS ${mib(idleEnd.backendRssMiB)} ` +
      `(idle before ${mib(report.memoryIdleBefore.backendRssMiB)}, target within 10 %)`,
  );
console.log(`  load average of the machine after the run: ${report.loadAverage.join(" ")}`);
const results = join(repositoryRoot, "bench/results");
await mkdir(results, { recursive: true });
const stamp = report.date.replace(/[-:]/g, "").replace("T", "-").slice(0, 15);
const file = join(results, `backend-load-${stamp}.json`);
await writeFile(file, `${JSON.stringify(report, null, 2)}\n`);
console.log(`written ${file}`);
