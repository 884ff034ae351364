// What the page's benchmarks share: timing a function over many runs, and the facts a report
// records about the run (the commit, marked when the measured sources have uncommitted changes,
// and the machine's load).
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";

/** The sample at share `p` of a sorted list (nearest rank). */
export const percentile = (sorted, p) =>
  sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];

/** Runs `runOnce` `warmUpRuns` times untimed, then `runs` times timed. */
export function timeRuns(runOnce, { warmUpRuns, runs }) {
  for (let run = 0; run < warmUpRuns; run += 1) runOnce();
  const samples = [];
  for (let run = 0; run < runs; run += 1) {
    const started = performance.now();
    runOnce();
    samples.push(performance.now() - started);
  }
  return summarize(samples);
}

/** Minimum, median, 95th percentile and maximum of samples in milliseconds. */
export function summarize(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return {
    minMs: sorted[0],
    medianMs: percentile(sorted, 0.5),
    p95Ms: percentile(sorted, 0.95),
    maxMs: sorted[sorted.length - 1],
    samplesMs: samples,
  };
}

/** The commit measured (with `+changes` when `measured` has uncommitted edits). */
export function measuredCommit(root, measured) {
  const commit = execFileSync("git", ["rev-parse", "--short", "HEAD"], { cwd: root })
    .toString()
    .trim();
  const dirty = execFileSync("git", ["status", "--porcelain", measured], { cwd: root }).length > 0;
  return dirty ? `${commit}+changes` : commit;
}

/** The load averages over 1, 5 and 15 minutes: a loaded machine makes every figure worse. */
export const loadAverage = () =>
  readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).map(Number);
