// Changes come from PostgreSQL, not from the process a row was written through: two backends on
// one database both deliver, and a client reconnects to a backend that restarted.
import assert from "node:assert/strict";
import { copyFile, mkdir, rm } from "node:fs/promises";
import { createServer } from "node:net";
import { join } from "node:path";
import { after, test } from "node:test";

import { makeTempRoot, startBackend } from "../lib/backend.mjs";
import { notesSql, signUp, signedInClient, watch } from "./support.mjs";

const cleanups = [];
after(async () => {
  for (const cleanup of cleanups.reverse()) await cleanup();
});

// A second backend on the first one's cluster, signing with the same secret so that one
// session's token holds on both.
async function secondBackend(first) {
  const root = await makeTempRoot();
  const dataDir = join(root, "data");
  await mkdir(join(dataDir, "secrets"), { recursive: true, mode: 0o700 });
  for (const name of ["jwt-secret", "service-role-key"]) {
    await copyFile(join(first.dataDir, "secrets", name), join(dataDir, "secrets", name));
  }
  const url = `postgresql:///postgres?host=${encodeURIComponent(join(first.dataDir, "postgres"))}&user=postgres`;
  const second = await startBackend({ dataDir, args: ["--database-url", url] });
  return { second, root };
}

test("two backends on one database both deliver a row written through neither", async () => {
  const first = await startBackend({ args: ["--confirm-email=false"] });
  cleanups.push(() => first.stop());
  await first.sql(notesSql);
  const { second, root } = await secondBackend(first);
  cleanups.push(async () => {
    await second.stop();
    await rm(root, { recursive: true, force: true });
  });

  const ada = await signUp(first, "ada");
  const viaFirst = await signedInClient(first, ada);
  const viaSecond = await signedInClient(second, ada);
  cleanups.push(
    () => viaFirst.removeAllChannels(),
    () => viaSecond.removeAllChannels(),
  );
  const binding = {
    event: "INSERT",
    schema: "public",
    table: "notes",
    filter: `user_id=eq.${ada.id}`,
  };
  const one = await watch(viaFirst, "one", [binding]).subscribed;
  const two = await watch(viaSecond, "two", [binding]).subscribed;

  await first.sql("insert into public.notes (user_id, body) values ($1, 'shared')", [ada.id]);
  assert.equal((await one.next()).new.body, "shared");
  assert.equal((await two.next()).new.body, "shared");
});

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

test("a client reconnects and joins again after the backend restarts", async () => {
  const root = await makeTempRoot();
  const dataDir = join(root, "data");
  cleanups.push(() => rm(root, { recursive: true, force: true }));
  const args = ["--confirm-email=false", "--port", String(await freePort())];
  let backend = await startBackend({ dataDir, args });
  cleanups.push(() => backend.stop());
  await backend.sql(notesSql);
  const ada = await signUp(backend, "ada");
  const client = await signedInClient(backend, ada, {
    realtime: { reconnectAfterMs: () => 200 },
  });
  cleanups.push(() => client.removeAllChannels());
  const notes = await watch(client, "notes", [
    { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${ada.id}` },
  ]).subscribed;

  const stopped = await backend.stop();
  assert.equal(stopped.code, 0);
  backend = await startBackend({ dataDir, args });

  // Rows are written until one arrives: the client rejoins on its own schedule.
  while (notes.received.length === 0) {
    await backend.sql("insert into public.notes (user_id, body) values ($1, 'after restart')", [
      ada.id,
    ]);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  const arrived = notes.received[0];
  assert.equal(arrived.new.body, "after restart");
});
