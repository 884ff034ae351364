import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { chmod, cp, mkdir, readFile, rm, stat, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

import {
  clusterProcesses,
  makeTempRoot,
  repositoryRoot,
  spawnBackend,
  startBackend,
} from "../lib/backend.mjs";

const run = promisify(execFile);
const runningAsRoot = process.getuid() === 0;

async function secretFiles(dataDir) {
  return Promise.all(
    ["jwt-secret", "service-role-key"].map((name) =>
      readFile(join(dataDir, "secrets", name), "utf8"),
    ),
  );
}

describe("starting and stopping", () => {
  let root;
  before(async () => {
    root = await makeTempRoot();
  });
  after(async () => {
    await rm(root, { recursive: true, force: true });
  });

  test("a restart reuses the cluster and its keys and applies no migration again", async () => {
    const dataDir = join(root, "restart");
    const first = await startBackend({ dataDir });
    assert.match(first.log(), /applied the migration 0001_roles\.sql/);
    await first.sql("create table public.kept (note text)");
    await first.sql("insert into public.kept values ($1)", ["still here"]);
    const applied = await first.sql("select name, applied_at from fernholt_meta.schema_migrations");
    const keys = await secretFiles(dataDir);
    assert.deepEqual(await first.stop(), { code: 0, signal: null });

    const second = await startBackend({ dataDir });
    try {
      assert.doesNotMatch(second.log(), /applied the migration/);
      assert.deepEqual(await second.sql("select note from public.kept"), [{ note: "still here" }]);
      assert.deepEqual(
        await second.sql("select name, applied_at from fernholt_meta.schema_migrations"),
        applied,
      );
      assert.deepEqual(await secretFiles(dataDir), keys);
    } finally {
      assert.deepEqual(await second.stop(), { code: 0, signal: null });
    }
  });

  test("keeps its secrets private", async () => {
    const dataDir = join(root, "secrets");
    const backend = await startBackend({ dataDir });
    try {
      for (const name of ["jwt-secret", "service-role-key"]) {
        const { stdout } = await run("stat", ["-c", "%a", join(dataDir, "secrets", name)]);
        assert.equal(stdout.trim(), "600", name);
      }
      const [secret] = await secretFiles(dataDir);
      assert.ok(Buffer.from(secret.trim(), "base64").length >= 32);
    } finally {
      await backend.stop();
    }
  });

  for (const signal of ["SIGTERM", "SIGINT"]) {
    test(`${signal} stops it with status 0 and leaves no PostgreSQL behind`, async () => {
      const dataDir = join(root, `stop-${signal}`);
      const backend = await startBackend({ dataDir });
      assert.notDeepEqual(await clusterProcesses(dataDir), []);
      assert.deepEqual(await backend.stop(signal), { code: 0, signal: null });
      assert.match(backend.log(), /stopped/);
      assert.deepEqual(await clusterProcesses(dataDir), []);
    });
  }

  test("a second backend on the same data directory stops with a clear error", async () => {
    const dataDir = join(root, "shared");
    const first = await startBackend({ dataDir });
    try {
      const second = spawnBackend({ dataDir });
      const outcome = await second.ready;
      assert.equal(outcome.exit?.code, 1);
      assert.match(
        second.log,
        /another fernholt-backend \(process \d+\) is using the data directory/,
      );
      const health = await fetch(`${first.url}/health`);
      assert.equal(health.status, 200);
    } finally {
      await first.stop();
    }
  });

  // Inserts rows one after another through the REST endpoint until `stopAfter` of them are
  // acknowledged, then kills the backend while more are in flight: the ids the backend answered
  // for are the acknowledged writes.
  async function writeThenKill(backend, { stopAfter, alsoKillWatcher = false }) {
    await backend.sql(`create table public.acknowledged (id int primary key);
                       grant insert, select on public.acknowledged to service_role`);
    const client = backend.serviceClient();
    const acknowledged = [];
    const writer = (async () => {
      for (let id = 1; ; id += 1) {
        const { error } = await client.from("acknowledged").insert({ id });
        if (error) return;
        acknowledged.push(id);
      }
    })();
    while (acknowledged.length < stopAfter) await new Promise((done) => setTimeout(done, 5));
    if (alsoKillWatcher)
      await run("pkill", [
        "-KILL",
        "-f",
        `fernholt-server-watch .* -D ${join(backend.dataDir, "postgres")} `,
      ]);
    await backend.stop("SIGKILL");
    await writer;
    return acknowledged;
  }

  async function waitForNoCluster(dataDir) {
    for (let waited = 0; (await clusterProcesses(dataDir)).length > 0; waited += 1) {
      assert.ok(waited < 300, "the PostgreSQL server outlived its killed backend");
      await new Promise((done) => setTimeout(done, 100));
    }
  }

  test("a backend killed with SIGKILL takes its PostgreSQL with it and loses no acknowledged write", async () => {
    const dataDir = join(root, "killed");
    const killed = await startBackend({ dataDir });
    const acknowledged = await writeThenKill(killed, { stopAfter: 200 });
    await waitForNoCluster(dataDir);

    const again = await startBackend({ dataDir });
    try {
      const rows = await again.sql("select id from public.acknowledged");
      const kept = new Set(rows.map((row) => row.id));
      assert.deepEqual(
        acknowledged.filter((id) => !kept.has(id)),
        [],
      );
    } finally {
      assert.deepEqual(await again.stop(), { code: 0, signal: null });
    }
  });

  test("a server left running with no backend is stopped by the next start, which serves", async () => {
    const dataDir = join(root, "left-running");
    const killed = await startBackend({ dataDir });
    // The watcher goes too, as when the whole process tree is killed: the server is orphaned.
    const acknowledged = await writeThenKill(killed, { stopAfter: 100, alsoKillWatcher: true });
    assert.notDeepEqual(await clusterProcesses(dataDir), []);

    const again = await startBackend({ dataDir });
    try {
      assert.match(
        again.log(),
        /stopped the PostgreSQL server \(process \d+\) that an earlier backend left running/,
      );
      const health = await fetch(`${again.url}/health`);
      assert.equal(health.status, 200);
      const rows = await again.sql("select id from public.acknowledged");
      const kept = new Set(rows.map((row) => row.id));
      assert.deepEqual(
        acknowledged.filter((id) => !kept.has(id)),
        [],
      );
    } finally {
      assert.deepEqual(await again.stop(), { code: 0, signal: null });
    }
    assert.deepEqual(await clusterProcesses(dataDir), []);
  });

  test("the log file stays under its cap, with the messages on standard error as well", async () => {
    const dataDir = join(root, "log-cap");
    await mkdir(dataDir, { recursive: true });
    const logFile = join(dataDir, "backend.log");
    const cap = 64 * 1024;
    const backend = await startBackend({
      dataDir,
      args: ["--log-file", logFile, "--log-file-max-bytes", String(cap), "--log-files-kept", "3"],
    });
    try {
      // About 70 bytes a request: well over three files' worth.
      for (let round = 0; round < 40; round += 1)
        await Promise.all(
          Array.from({ length: 100 }, () => fetch(`${backend.url}/health`).then((r) => r.text())),
        );
      const { stdout } = await run("ls", [dataDir]);
      const files = stdout.split("\n").filter((name) => name.startsWith("backend.log"));
      assert.deepEqual(files.sort(), ["backend.log", "backend.log.1", "backend.log.2"]);
      for (const name of files) {
        const { size } = await stat(join(dataDir, name));
        assert.ok(size <= cap, `${name} holds ${size} bytes`);
      }
      const current = await readFile(logFile, "utf8");
      assert.match(current, / GET \/health 200 /);
      // Requests go to the file only; the start's messages reach both.
      assert.doesNotMatch(backend.log(), / GET \/health 200 /);
      assert.match(backend.log(), /applied the migration/);
    } finally {
      await backend.stop();
    }
  });

  test("a data directory whose socket path would be too long is refused before anything", async () => {
    const dataDir = join(root, "d".repeat(100));
    const backend = spawnBackend({ dataDir });
    const outcome = await backend.ready;
    assert.equal(outcome.exit?.code, 1);
    assert.match(backend.log, /too long for PostgreSQL's socket/);
  });

  test(
    "a data directory the postgres user cannot reach is refused",
    { skip: !runningAsRoot },
    async () => {
      const closed = join(root, "closed");
      await mkdir(closed, { mode: 0o700 });
      await chmod(closed, 0o700);
      const backend = spawnBackend({ dataDir: join(closed, "data") });
      const outcome = await backend.ready;
      assert.equal(outcome.exit?.code, 1);
      assert.match(backend.log, new RegExp(`postgres system user cannot enter ${closed}(?!/)`));
    },
  );

  test("bad settings are refused with status 2 and the reason", async () => {
    const backend = spawnBackend({ dataDir: join(root, "unused"), args: ["--port", "many"] });
    const outcome = await backend.ready;
    assert.equal(outcome.exit?.code, 2);
    assert.match(backend.log, /--port: expected a whole number/);
  });
});

describe("migrations", () => {
  let root;
  let migrations;
  before(async () => {
    root = await makeTempRoot();
    migrations = join(root, "migrations");
    await cp(join(repositoryRoot, "backend/migrations"), migrations, { recursive: true });
    await writeFile(join(migrations, "5000_notes.sql"), "create table public.notes (body text);\n");
    await writeFile(
      join(migrations, "5001_broken.sql"),
      "create table public.half_done (id int);\nselect * from no_such_table;\n",
    );
  });
  after(async () => {
    await rm(root, { recursive: true, force: true });
  });

  test("a failing migration stops the start with its file and error; earlier ones stay", async () => {
    const dataDir = join(root, "data");
    const failing = spawnBackend({ dataDir, args: ["--migrations-dir", migrations] });
    const outcome = await failing.ready;
    assert.equal(outcome.exit?.code, 1);
    assert.match(
      failing.log,
      /the migration 5001_broken\.sql failed: relation "no_such_table" does not exist \(SQLSTATE 42P01\) at line 2/,
    );
    assert.deepEqual(await clusterProcesses(dataDir), []);

    await rm(join(migrations, "5001_broken.sql"));
    const fixed = await startBackend({ dataDir, args: ["--migrations-dir", migrations] });
    try {
      assert.doesNotMatch(fixed.log(), /applied the migration 5000_notes\.sql/);
      const tables = await fixed.sql(
        "select tablename from pg_tables where tablename in ('notes', 'half_done')",
      );
      assert.deepEqual(tables, [{ tablename: "notes" }], "the failed file left nothing behind");
    } finally {
      await fixed.stop();
    }
  });

  test("an applied migration that was edited afterwards stops the start", async () => {
    await writeFile(
      join(migrations, "5000_notes.sql"),
      "create table public.notes (body text, at date);\n",
    );
    const edited = spawnBackend({
      dataDir: join(root, "data"),
      args: ["--migrations-dir", migrations],
    });
    const outcome = await edited.ready;
    assert.equal(outcome.exit?.code, 1);
    assert.match(edited.log, /5000_notes\.sql changed after it was applied/);
  });

  test("roles, claims and default grants work as in a hosted project", async () => {
    const backend = await startBackend();
    try {
      const roles = await backend.sql(
        "select rolname, rolbypassrls, rolcanlogin from pg_roles where rolname in ('anon', 'authenticated', 'service_role') order by rolname",
      );
      assert.deepEqual(roles, [
        { rolname: "anon", rolbypassrls: false, rolcanlogin: false },
        { rolname: "authenticated", rolbypassrls: false, rolcanlogin: false },
        { rolname: "service_role", rolbypassrls: true, rolcanlogin: false },
      ]);
      const user = "6f1c2a52-9a0e-4d7b-8c3e-1b2a3c4d5e6f";
      const claims = JSON.stringify({
        sub: user,
        role: "authenticated",
        email: "fern@example.org",
      });
      const [seen] = await backend.sql(
        `select set_config('request.jwt.claims', '${claims}', false);
         select auth.uid() as uid, auth.role() as role, auth.jwt() ->> 'email' as email`,
      );
      assert.deepEqual(seen, { uid: user, role: "authenticated", email: "fern@example.org" });

      await backend.sql("create table public.granted (id int)");
      const privileges = await backend.sql(
        "select grantee, privilege_type from information_schema.role_table_grants where table_name = 'granted' and privilege_type = 'SELECT' order by grantee",
      );
      assert.deepEqual(
        privileges.map((row) => row.grantee).filter((grantee) => grantee !== "postgres"),
        ["anon", "authenticated", "service_role"],
      );
    } finally {
      await backend.stop();
    }
  });
});
