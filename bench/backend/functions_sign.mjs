// Signing 200 photo addresses in one sign-image-urls call: see bench/backend/README.md.
// Usage: node bench/backend/functions_sign.mjs [--calls 300] [--warmup 30] [--addresses 200]
import { execFileSync } from "node:child_process";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { parseArgs } from "node:util";

import { repositoryRoot, startBackend } from "../../tests/conformance/lib/backend.mjs";

const { values: options } = parseArgs({
  options: {
    calls: { type: "string", default: "300" },
    warmup: { type: "string", default: "30" },
    addresses: { type: "string", default: "200" },
  },
});
const calls = Number(options.calls);
const warmup = Number(options.warmup);
const addressCount = Number(options.addresses);

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

const backend = await startBackend({ args: ["--confirm-email=false"] });
try {
  const client = backend.client();
  const { data, error } = await client.auth.signUp({
    email: `bench.${Date.now().toString(36)}@example.com`,
    password: "Fern-Leaf-2719",
  });
  if (error) throw error;
  const userId = data.user.id;
  const token = data.session.access_token;

  // The page's addresses: one per photo of a collection, each object present.
  const urls = [];
  const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00]);
  for (let i = 0; i < addressCount; i += 1) {
    const path = `${userId}/specimen-${i % 40}/${1_700_000_000_000 + i}.jpg`;
    const up = await client.storage.from("plant-images").upload(path, jpeg, {
      contentType: "image/jpeg",
    });
    if (up.error) throw up.error;
    urls.push(`${backend.url}/storage/v1/object/public/plant-images/${path}`);
  }
  const body = JSON.stringify({ urls });

  // One call as the page's batcher makes it: a POST with the session's token.
  async function signOnce() {
    const started = performance.now();
    const response = await fetch(`${backend.url}/functions/v1/sign-image-urls`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
      body,
    });
    const reply = await response.json();
    const elapsed = performance.now() - started;
    if (response.status !== 200 || Object.keys(reply.signed).length !== addressCount) {
      throw new Error(`sign-image-urls answered ${response.status}: ${JSON.stringify(reply)}`);
    }
    return elapsed;
  }

  for (let i = 0; i < warmup; i += 1) await signOnce();
  const samples = [];
  for (let i = 0; i < calls; i += 1) samples.push(await signOnce());
  samples.sort((a, b) => a - b);
  const round = (value) => Math.round(value * 100) / 100;
  const figures = {
    addresses_per_call: addressCount,
    calls,
    p50_ms: round(percentile(samples, 0.5)),
    p95_ms: round(percentile(samples, 0.95)),
    p99_ms: round(percentile(samples, 0.99)),
    max_ms: round(samples.at(-1)),
    target_p95_ms: 20,
  };
  const commit = execFileSync("git", ["-C", repositoryRoot, "rev-parse", "--short", "HEAD"])
    .toString()
    .trim();
  const date = new Date().toISOString();
  const results = join(repositoryRoot, "bench", "results");
  await mkdir(results, { recursive: true });
  const file = join(results, `functions-sign-${date.slice(0, 10)}.json`);
  await writeFile(
    file,
    `${JSON.stringify({ date, commit, command: process.argv.slice(1).join(" "), figures }, null, 2)}\n`,
  );
  console.log(
    `sign-image-urls, ${addressCount} addresses per call, ${calls} calls: ` +
      `p50 ${figures.p50_ms} ms, p95 ${figures.p95_ms} ms, p99 ${figures.p99_ms} ms ` +
      `(target p95 ≤ 20 ms: ${figures.p95_ms <= 20 ? "PASS" : "OVER"})`,
  );
  console.log(`written to ${file}`);
} finally {
  await backend.stop();
}
