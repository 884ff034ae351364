// Starts the real fernholt-backend for a conformance suite: a fresh data directory (so a fresh
// PostgreSQL cluster), a free port, and the keys the backend made. Builds nothing: run
// scripts/build.sh first.
import { execFile, spawn } from "node:child_process";
import { chmod, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { createClient } from "@supabase/supabase-js";
import pg from "pg";
import WebSocket from "ws";

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
export const buildDir = resolve(repositoryRoot, process.env.FERNHOLT_BUILD_DIR ?? "build");
export const backendProgram = join(buildDir, "backend", "fernholt-backend");

const settingsFile = JSON.parse(
  await readFile(join(repositoryRoot, "config/settings.json"), "utf8"),
);
export const anonKey = settingsFile.backend.anonKey;

const startTimeoutMs = 90_000;
const stopTimeoutMs = 30_000;
const listeningLine = /^fernholt-backend listening on (\S+)$/m;

// A temporary folder the postgres system user can pass through (a root backend runs its
// PostgreSQL as that user); its data directory is made inside by the backend itself.
export async function makeTempRoot() {
  const root = await mkdtemp(join(tmpdir(), "fh-conf-"));
  await chmod(root, 0o711);
  return root;
}

// Runs the program and resolves once it listens ({url}) or exits ({exit: {code, signal}}).
// The handle collects the log (standard error) and can stop the process.
// A suite's backend runs the plant model only when a test asks for it: a run that happens to
// start at someone's local night must not write shadows and notifications of its own.
export function spawnBackend({ dataDir, args = [], env = {} }) {
  const nightly = args.some((arg) => arg.startsWith("--nightly-model"))
    ? []
    : ["--nightly-model=off"];
  const child = spawn(backendProgram, ["--data-dir", dataDir, "--port", "0", ...nightly, ...args], {
    env: { ...process.env, ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const handle = { child, log: "", stdout: "" };
  handle.exited = new Promise((resolveExit) => {
    child.on("exit", (code, signal) => resolveExit({ code, signal }));
  });
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (text) => {
    handle.log += text;
    if (process.env.FERNHOLT_BACKEND_LOG) process.stderr.write(text);
  });
  child.stdout.setEncoding("utf8");
  handle.ready = new Promise((resolveReady, rejectReady) => {
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      rejectReady(
        new Error(`fernholt-backend did not listen within ${startTimeoutMs} ms:\n${handle.log}`),
      );
    }, startTimeoutMs);
    child.stdout.on("data", (text) => {
      handle.stdout += text;
      const found = listeningLine.exec(handle.stdout);
      if (found) {
        clearTimeout(timer);
        resolveReady({ url: found[1] });
      }
    });
    child.on("error", (failure) => {
      clearTimeout(timer);
      rejectReady(failure);
    });
    handle.exited.then((exit) => {
      clearTimeout(timer);
      resolveReady({ exit });
    });
  });
  handle.stop = async (signal = "SIGTERM") => {
    if (child.exitCode === null && child.signalCode === null) child.kill(signal);
    const timer = setTimeout(() => child.kill("SIGKILL"), stopTimeoutMs);
    const exit = await handle.exited;
    clearTimeout(timer);
    return exit;
  };
  return handle;
}

// The server processes of the managed cluster in a data directory.
export async function clusterProcesses(dataDir) {
  const { stdout } = await promisify(execFile)("ps", ["-eo", "pid=,args="]);
  return stdout
    .split("\n")
    .filter((line) => line.includes(join(dataDir, "postgres")) && /postgres/.test(line))
    .map((line) => Number.parseInt(line.trim(), 10));
}

async function readKey(dataDir, name) {
  return (await readFile(join(dataDir, "secrets", name), "utf8")).trim();
}

// Starts a backend and answers what a suite needs:
//   url, anonKey, serviceRoleKey, dataDir, log() (its standard error so far),
//   sql(text, params) → the rows of its (last) statement, run as the cluster's superuser over
//     its Unix socket,
//   client(options) → a supabase-js client with the anonymous key (ws as the WebSocket),
//   serviceClient(options) → the same with the service-role key,
//   stop(signal) → {code, signal}; a data directory the harness made is removed then.
// Options: dataDir (one the caller made with makeTempRoot and removes itself, e.g. to restart
// on it), args (more flags; later ones win), env.
export async function startBackend(options = {}) {
  const tempRoot = options.dataDir ? null : await makeTempRoot();
  const dataDir = options.dataDir ?? join(tempRoot, "data");
  const handle = spawnBackend({ dataDir, args: options.args, env: options.env });
  const started = await handle.ready;
  if (!started.url) {
    if (tempRoot) await rm(tempRoot, { recursive: true, force: true });
    throw new Error(`fernholt-backend exited ${JSON.stringify(started.exit)}:\n${handle.log}`);
  }
  const serviceRoleKey = await readKey(dataDir, "service-role-key");
  const database = new pg.Pool({
    host: join(dataDir, "postgres"),
    port: 5432,
    user: "postgres",
    database: "postgres",
    max: 2,
  });
  // The cluster ends its sessions when the backend stops it; that is not a failure of the suite.
  database.on("error", () => {});

  const makeClient = (key, clientOptions = {}) =>
    createClient(started.url, key, {
      ...clientOptions,
      auth: { persistSession: false, autoRefreshToken: false, ...clientOptions.auth },
      realtime: { transport: WebSocket, ...clientOptions.realtime },
    });

  return {
    url: started.url,
    anonKey,
    serviceRoleKey,
    dataDir,
    process: handle.child,
    log: () => handle.log,
    sql: async (text, params = []) => {
      const result = await database.query(text, params);
      return Array.isArray(result) ? result.at(-1).rows : result.rows;
    },
    client: (clientOptions) => makeClient(anonKey, clientOptions),
    serviceClient: (clientOptions) => makeClient(serviceRoleKey, clientOptions),
    stop: async (signal = "SIGTERM") => {
      await database.end();
      const exit = await handle.stop(signal);
      if (tempRoot && !process.env.FERNHOLT_KEEP_TEST_DATA) {
        await rm(tempRoot, { recursive: true, force: true });
      }
      return exit;
    },
  };
}
