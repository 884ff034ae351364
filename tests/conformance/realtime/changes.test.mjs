// Row changes through the official client: a subscriber gets exactly the rows its token may read
// and its filter names, with the payloads the client library turns into {eventType, new, old}.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { signedInClient, startWithUsers, watch } from "./support.mjs";

let backend;
let users;
const clients = [];

before(async () => {
  ({ backend, users } = await startWithUsers());
});

after(async () => {
  for (const client of clients) await client.removeAllChannels();
  await backend?.stop();
});

async function clientOf(user, options) {
  const client = await signedInClient(backend, user, options);
  clients.push(client);
  return client;
}

const insertNote = (userId, fields = {}) =>
  backend.sql(
    `insert into public.notes (user_id, kind, body, hidden) values ($1, $2, $3, $4)
     returning id`,
    [userId, fields.kind ?? "water", fields.body ?? "", fields.hidden ?? false],
  );

describe("inserted rows", () => {
  test("reach only the subscriber who may read them, filtered by user", async () => {
    const ada = await clientOf(users.ada);
    const ben = await clientOf(users.ben);
    const own = await watch(ada, `notes:${users.ada.id}`, [
      { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${users.ada.id}` },
    ]).subscribed;
    // Ada asks for Ben's rows: the row rules keep them from her.
    const prying = await watch(ada, `pry:${users.ben.id}`, [
      { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${users.ben.id}` },
    ]).subscribed;
    const bens = await watch(ben, `notes:${users.ben.id}`, [
      { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${users.ben.id}` },
    ]).subscribed;

    await insertNote(users.ben.id, { body: "ben's" });
    await insertNote(users.ada.id, { body: "hidden", hidden: true });
    const [{ id }] = await insertNote(users.ada.id, { body: "ada's" });

    const got = await own.next();
    assert.equal(got.eventType, "INSERT");
    assert.equal(got.schema, "public");
    assert.equal(got.table, "notes");
    assert.match(got.commit_timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.deepEqual(got.new, {
      id: Number(id),
      user_id: users.ada.id,
      kind: "water",
      body: "ada's",
      hidden: false,
    });
    assert.deepEqual(got.old, {});
    assert.equal((await bens.next()).new.body, "ben's");
    // Ada's own row came after Ben's and the hidden one, on the same socket and in order:
    // neither of those reached her.
    assert.deepEqual(own.received, []);
    assert.deepEqual(prying.received, []);
    assert.deepEqual(bens.received, []);
  });

  test("in a published application table reach their owner", async (t) => {
    const exists = await backend.sql("select to_regclass('public.notifications') is not null as e");
    if (!exists[0].e) return t.skip("no notifications table in this schema");
    const ada = await clientOf(users.ada);
    const ben = await clientOf(users.ben);
    const subscribe = (client, user) =>
      watch(client, `desktop-notifications:${user.id}`, [
        {
          event: "INSERT",
          schema: "public",
          table: "notifications",
          filter: `user_id=eq.${user.id}`,
        },
      ]).subscribed;
    const adas = await subscribe(ada, users.ada);
    const bens = await subscribe(ben, users.ben);
    const insert = (user, title) =>
      backend.sql(
        `insert into public.notifications (user_id, type, title, message)
         values ($1, 'water', $2, '{"push":{"title":"Water"}}')`,
        [user.id, title],
      );
    await insert(users.ada, "for ada");
    await insert(users.ben, "for ben");
    const row = (await adas.next()).new;
    assert.equal(row.title, "for ada");
    assert.equal(row.is_read, false);
    assert.equal((await bens.next()).new.title, "for ben");
    assert.deepEqual(adas.received, []);
  });

  test("match an in.(…) filter and no other value", async () => {
    const ada = await clientOf(users.ada);
    const kinds = await watch(ada, "kinds", [
      { event: "INSERT", schema: "public", table: "notes", filter: "kind=in.(water,frost)" },
    ]).subscribed;
    const photos = await watch(ada, "photos", [
      { event: "INSERT", schema: "public", table: "notes", filter: "kind=eq.photo" },
    ]).subscribed;
    await insertNote(users.ada.id, { kind: "water" });
    await insertNote(users.ada.id, { kind: "heat" });
    await insertNote(users.ada.id, { kind: "frost" });
    await insertNote(users.ada.id, { kind: "photo" });
    assert.equal((await kinds.next()).new.kind, "water");
    assert.equal((await kinds.next()).new.kind, "frost");
    assert.equal((await photos.next()).new.kind, "photo");
    assert.deepEqual(kinds.received, []);
  });

  test("arrive whole when the row is larger than one notification", async () => {
    const ada = await clientOf(users.ada);
    const big = await watch(ada, "big", [
      { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${users.ada.id}` },
    ]).subscribed;
    const body = "ünïcødé ".repeat(4000);
    await insertNote(users.ada.id, { body });
    assert.equal((await big.next()).new.body, body);
  });
});

describe("updated and deleted rows", () => {
  test("carry the new row and the old row's key", async () => {
    const ada = await clientOf(users.ada);
    const all = await watch(ada, "all", [{ event: "*", schema: "public", table: "notes" }])
      .subscribed;
    const [{ id }] = await insertNote(users.ada.id, { body: "first" });
    await backend.sql("update public.notes set body = 'second' where id = $1", [id]);
    await backend.sql("delete from public.notes where id = $1", [id]);

    assert.equal((await all.next()).eventType, "INSERT");
    const updated = await all.next();
    assert.equal(updated.eventType, "UPDATE");
    assert.equal(updated.new.body, "second");
    assert.deepEqual(updated.old, { id: Number(id) });
    const deleted = await all.next();
    assert.equal(deleted.eventType, "DELETE");
    assert.deepEqual(deleted.new, {});
    assert.deepEqual(deleted.old, { id: Number(id) });
  });

  test("carry the whole old row for a table that keeps old rows whole", async () => {
    await backend.sql("alter table public.notes replica identity full");
    try {
      const ada = await clientOf(users.ada);
      const deletes = await watch(ada, "deletes", [
        { event: "DELETE", schema: "public", table: "notes" },
      ]).subscribed;
      const [{ id }] = await insertNote(users.ada.id, { body: "going" });
      await backend.sql("delete from public.notes where id = $1", [id]);
      assert.equal((await deletes.next()).old.body, "going");
    } finally {
      await backend.sql("alter table public.notes replica identity default");
    }
  });

  test("reach only subscribers whose rules allowed the old row", async () => {
    const ada = await clientOf(users.ada);
    const ben = await clientOf(users.ben);
    const adas = await watch(ada, "ada-deletes", [
      { event: "DELETE", schema: "public", table: "notes" },
    ]).subscribed;
    const bens = await watch(ben, "ben-deletes", [
      { event: "DELETE", schema: "public", table: "notes" },
    ]).subscribed;
    const [{ id: adaRow }] = await insertNote(users.ada.id);
    const [{ id: hiddenRow }] = await insertNote(users.ben.id, { hidden: true });
    const [{ id: benRow }] = await insertNote(users.ben.id);
    await backend.sql("delete from public.notes where id = any($1)", [[adaRow, hiddenRow]]);
    await backend.sql("delete from public.notes where id = $1", [benRow]);
    assert.equal((await adas.next()).old.id, Number(adaRow));
    assert.equal((await bens.next()).old.id, Number(benRow));
    assert.deepEqual(bens.received, [], "neither Ada's row nor Ben's hidden one");
    assert.deepEqual(adas.received, []);
  });
});

describe("channels", () => {
  test("stop delivering once left", async () => {
    const ada = await clientOf(users.ada);
    const filter = `user_id=eq.${users.ada.id}`;
    const leaving = await watch(ada, "leaving", [
      { event: "INSERT", schema: "public", table: "notes", filter },
    ]).subscribed;
    const staying = await watch(ada, "staying", [
      { event: "INSERT", schema: "public", table: "notes", filter },
    ]).subscribed;
    await insertNote(users.ada.id, { body: "both" });
    assert.equal((await leaving.next()).new.body, "both");
    assert.equal((await staying.next()).new.body, "both");

    assert.equal(await ada.removeChannel(leaving.channel), "ok");
    await insertNote(users.ada.id, { body: "after leaving" });
    assert.equal((await staying.next()).new.body, "after leaving");
    assert.deepEqual(leaving.received, []);
  });

  test("speak the 1.0.0 frames", async () => {
    const ada = await clientOf(users.ada, { realtime: { vsn: "1.0.0" } });
    const old = await watch(ada, "old-frames", [
      { event: "INSERT", schema: "public", table: "notes", filter: `user_id=eq.${users.ada.id}` },
    ]).subscribed;
    await insertNote(users.ada.id, { body: "in 1.0.0" });
    assert.equal((await old.next()).new.body, "in 1.0.0");
  });

  test("read rows as the token sent later", async () => {
    // A client without a session joins as the anonymous key: the rules show it nothing.
    const anonymous = backend.client();
    clients.push(anonymous);
    const ada = await clientOf(users.ada);
    const filter = `user_id=eq.${users.ada.id}`;
    const late = await watch(anonymous, "late", [
      { event: "INSERT", schema: "public", table: "notes", filter },
    ]).subscribed;
    const witness = await watch(ada, "witness", [
      { event: "INSERT", schema: "public", table: "notes", filter },
    ]).subscribed;
    await insertNote(users.ada.id, { body: "before the token" });
    await witness.next();

    // The server answers a socket's messages in order: once the heartbeat sent after the token
    // is answered, the token has been taken.
    const answered = new Promise((resolve) =>
      anonymous.realtime.onHeartbeat((status) => status === "ok" && resolve()),
    );
    await anonymous.realtime.setAuth(users.ada.token);
    await anonymous.realtime.sendHeartbeat();
    await answered;
    await insertNote(users.ada.id, { body: "after the token" });
    assert.equal((await late.next()).new.body, "after the token");
    assert.equal((await witness.next()).new.body, "after the token");
  });
});
