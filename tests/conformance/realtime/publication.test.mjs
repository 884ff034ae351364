// The publication "supabase_realtime" decides whose changes are sent: a table joins or leaves it
// with the standard commands and its changes start or stop at once, still only to readers.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { signedInClient, startWithUsers, watch } from "./support.mjs";

let backend;
let users;
const clients = [];

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`
    create table public.memos (
      id bigint generated always as identity primary key,
      user_id uuid not null,
      body text not null
    );
    alter table public.memos enable row level security;
    create policy own on public.memos for select to authenticated using (user_id = auth.uid());
    grant select on public.memos to authenticated;
  `);
});

after(async () => {
  for (const client of clients) await client.removeAllChannels();
  await backend?.stop();
});

const insert = (table, userId, body) =>
  backend.sql(`insert into public.${table} (user_id, body) values ($1, $2)`, [userId, body]);

// Changes of one connection arrive in commit order, so a note that arrives while a memo written
// before it did not shows the memo was never sent.
async function nextBody(watcher) {
  const got = await watcher.next();
  return `${got.table}:${got.new.body}`;
}

describe("the publication supabase_realtime", () => {
  const ways = [
    {
      label: "add table / drop table",
      join: "alter publication supabase_realtime add table public.memos",
      leave: "alter publication supabase_realtime drop table public.memos",
    },
    {
      label: "the earlier realtime.publish() / drop table",
      join: "select realtime.publish('public', 'memos')",
      leave: "alter publication supabase_realtime drop table public.memos",
    },
    {
      label: "set table with and without it",
      join: "alter publication supabase_realtime set table public.notes, public.memos",
      leave: "alter publication supabase_realtime set table public.notes",
    },
  ];
  for (const { label, join, leave } of ways) {
    test(`sends a table's changes exactly while it belongs to it (${label})`, async () => {
      const ada = await signedInClient(backend, users.ada);
      clients.push(ada);
      const watcher = await watch(ada, `memos-${clients.length}`, [
        { event: "INSERT", schema: "public", table: "memos" },
        { event: "INSERT", schema: "public", table: "notes" },
      ]).subscribed;

      await insert("memos", users.ada.id, "unpublished");
      await insert("notes", users.ada.id, "marker one");
      assert.equal(await nextBody(watcher), "notes:marker one");

      await backend.sql(join);
      await insert("memos", users.ben.id, "ben's");
      await insert("memos", users.ada.id, "published");
      assert.equal(await nextBody(watcher), "memos:published");

      await backend.sql(leave);
      await insert("memos", users.ada.id, "left");
      await insert("notes", users.ada.id, "marker two");
      assert.equal(await nextBody(watcher), "notes:marker two");
      assert.deepEqual(watcher.received, []);
    });
  }

  test("takes in a table made later in a schema it publishes whole", async () => {
    const ada = await signedInClient(backend, users.ada);
    clients.push(ada);
    await backend.sql(`
      create schema journal;
      grant usage on schema journal to authenticated;
      alter publication supabase_realtime add tables in schema journal;
      create table journal.entries (
        id bigint generated always as identity primary key,
        user_id uuid not null,
        body text not null
      );
      alter table journal.entries enable row level security;
      create policy own on journal.entries for select to authenticated
        using (user_id = auth.uid());
      grant select on journal.entries to authenticated;
    `);
    const watcher = await watch(ada, "journal", [
      { event: "INSERT", schema: "journal", table: "entries" },
    ]).subscribed;
    const write = (userId, body) =>
      backend.sql("insert into journal.entries (user_id, body) values ($1, $2)", [userId, body]);
    await write(users.ben.id, "ben's");
    await write(users.ada.id, "ada's");
    const got = await watcher.next();
    assert.equal(got.new.body, "ada's");
    assert.deepEqual(watcher.received, []);
    await backend.sql("alter publication supabase_realtime drop tables in schema journal");
  });
});
