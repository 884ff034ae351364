// The socket and channel protocol where the client library hides it: the handshake's key and
// version, heartbeats, refused joins and tokens, and what the server says when a token lapses.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rawSocket, signedToken, startWithUsers, watch } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers());
});

after(async () => {
  await backend?.stop();
});

const join = (topic, payload, ref = "1") => [ref, ref, topic, "phx_join", payload];
const notesBinding = (filter) => ({
  event: "INSERT",
  schema: "public",
  table: "notes",
  ...(filter ? { filter } : {}),
});

describe("the handshake", () => {
  const cases = [
    { name: "no key", query: () => ({ vsn: "2.0.0" }), status: 401 },
    { name: "a forged key", query: () => ({ apikey: "a.b.c", vsn: "2.0.0" }), status: 401 },
    {
      name: "an unknown version",
      query: () => ({ apikey: backend.anonKey, vsn: "3.0.0" }),
      status: 400,
    },
  ];
  for (const { name, query, status } of cases) {
    test(`refuses ${name}`, async () => {
      const socket = await rawSocket(backend, query());
      assert.deepEqual(socket.opened, { ok: false, status });
    });
  }

  test("answers heartbeats and names unjoined topics", async () => {
    const socket = await rawSocket(backend);
    assert.equal(socket.opened.ok, true);
    socket.send([null, "5", "phoenix", "heartbeat", {}]);
    assert.deepEqual(await socket.next(), [
      null,
      "5",
      "phoenix",
      "phx_reply",
      { status: "ok", response: {} },
    ]);
    socket.send(["1", "6", "realtime:never", "access_token", { access_token: "x" }]);
    assert.deepEqual((await socket.next())[4], {
      status: "error",
      response: { reason: "unmatched topic" },
    });
    socket.close();
  });

  test("closes a socket that sends what is not a message", async () => {
    const socket = await rawSocket(backend);
    socket.send({ topic: "phoenix" });
    const closed = await socket.closed;
    assert.equal(closed.code, 1007);
    assert.match(closed.reason, /2\.0\.0 message is an array/);
  });
});

describe("joins", () => {
  const refused = [
    { name: "a forged token", token: () => "a.b.c", reason: "Invalid token" },
    {
      name: "an expired token",
      token: () =>
        signedToken(backend, { sub: users.ada.id, role: "authenticated", exp: 1_000_000_000 }),
      reason: "Token has expired",
    },
    {
      name: "an unknown table",
      binding: { event: "*", schema: "public", table: "nope" },
      reason: "no table public.nope",
    },
    {
      name: "an unknown filter column",
      binding: notesBinding("colour=eq.red"),
      reason: "no column colour in public.notes",
    },
    {
      name: "an unsupported operator",
      binding: notesBinding("id=gt.4"),
      reason: 'unsupported filter operator "gt"; eq and in are supported',
    },
  ];
  for (const { name, token, binding, reason } of refused) {
    test(`are refused with ${name}`, async () => {
      const socket = await rawSocket(backend);
      const payload = { config: { postgres_changes: [binding ?? notesBinding()] } };
      if (token) payload.access_token = await token();
      socket.send(join("realtime:refused", payload));
      assert.deepEqual(await socket.next(), [
        "1",
        "1",
        "realtime:refused",
        "phx_reply",
        { status: "error", response: { reason } },
      ]);
      socket.close();
    });
  }

  test("surface a refusal to the client library as a channel error", async () => {
    const client = backend.client();
    await client.realtime.setAuth("a.b.c");
    await assert.rejects(watch(client, "refused", [notesBinding()]).subscribed, (failure) => {
      assert.equal(failure.status, "CHANNEL_ERROR");
      assert.match(failure.error.message, /Invalid token/);
      return true;
    });
    await client.removeAllChannels();
  });

  test("reply with each binding's id, and events carry the ids they match", async () => {
    const socket = await rawSocket(backend);
    const filter = `user_id=eq.${users.ada.id}`;
    socket.send(
      join("realtime:ids", {
        access_token: users.ada.token,
        config: {
          postgres_changes: [
            notesBinding(filter),
            { event: "UPDATE", schema: "public", table: "notes" },
          ],
        },
      }),
    );
    const [, , , event, reply] = await socket.next();
    assert.equal(event, "phx_reply");
    assert.equal(reply.status, "ok");
    const [inserts, updates] = reply.response.postgres_changes;
    assert.deepEqual({ ...inserts, id: 0 }, { ...notesBinding(filter), id: 0 });
    assert.equal(updates.event, "UPDATE");
    assert.notEqual(inserts.id, updates.id);
    const system = await socket.next();
    assert.deepEqual(system.slice(2, 4), ["realtime:ids", "system"]);
    assert.equal(system[4].message, "Subscribed to PostgreSQL");

    await backend.sql("insert into public.notes (user_id) values ($1)", [users.ada.id]);
    const change = await socket.next();
    assert.deepEqual(change.slice(0, 4), ["1", null, "realtime:ids", "postgres_changes"]);
    assert.deepEqual(change[4].ids, [inserts.id]);
    assert.equal(change[4].data.type, "INSERT");
    assert.deepEqual(
      change[4].data.columns.map((column) => column.name),
      ["id", "user_id", "kind", "body", "hidden"],
    );
    socket.close();
  });
});

describe("token updates", () => {
  test("with a bad token end the channel with a system message and phx_close", async () => {
    const socket = await rawSocket(backend);
    socket.send(
      join("realtime:lapse", {
        access_token: users.ada.token,
        config: { postgres_changes: [notesBinding()] },
      }),
    );
    assert.equal((await socket.next())[4].status, "ok");
    await socket.next();
    socket.send(["1", "2", "realtime:lapse", "access_token", { access_token: "a.b.c" }]);
    assert.deepEqual(await socket.next(), [
      "1",
      null,
      "realtime:lapse",
      "system",
      { status: "error", extension: "system", message: "Invalid token", channel: "lapse" },
    ]);
    assert.deepEqual(await socket.next(), ["1", null, "realtime:lapse", "phx_close", {}]);
    socket.close();
  });

  test("with an expired token at delivery end the channel instead of delivering", async () => {
    const socket = await rawSocket(backend);
    const soon = Math.floor(Date.now() / 1000) + 1;
    const token = await signedToken(backend, {
      sub: users.ada.id,
      role: "authenticated",
      exp: soon,
    });
    socket.send(
      join("realtime:short", {
        access_token: token,
        config: { postgres_changes: [notesBinding()] },
      }),
    );
    assert.equal((await socket.next())[4].status, "ok");
    await socket.next();
    // Wait until the token has lapsed by the database's clock as well as ours.
    await backend.sql(
      "select pg_sleep(greatest(0, $1 - extract(epoch from clock_timestamp())) + 0.1)",
      [soon],
    );
    await backend.sql("insert into public.notes (user_id) values ($1)", [users.ada.id]);
    assert.equal((await socket.next())[3], "system");
    assert.equal((await socket.next())[3], "phx_close");
    socket.close();
  });
});
