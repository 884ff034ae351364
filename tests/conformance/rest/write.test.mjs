// Writing through the official client: inserts (single, bulk, defaults), upserts that merge only
// what was sent or ignore duplicates, updates and deletes that return their rows, and writes the
// row rules refuse, which match nothing rather than fail.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;
let ada;
let ben;

before(async () => {
  ({ backend, users } = await startWithUsers());
  ada = users.ada.client;
  ben = users.ben.client;
});

after(async () => {
  await backend?.stop();
});

async function plant(client, display_name) {
  const { data, error } = await client
    .from("specimens_v4")
    .insert({ display_name })
    .select()
    .single();
  assert.equal(error, null);
  return data;
}

describe("insert", () => {
  test("one row read back with its defaults, owned by the caller", async () => {
    const { data, error, status } = await ada
      .from("specimens_v4")
      .insert({
        display_name: "Pothos",
        dna: { light: "low", pot: { cm: 14 } },
        tags: ["x", "y"],
      })
      .select()
      .single();
    assert.equal(error, null);
    assert.equal(status, 201);
    assert.equal(data.user_id, users.ada.id);
    assert.match(data.id, /^[0-9a-f-]{36}$/);
    assert.deepEqual(data.dna, { light: "low", pot: { cm: 14 } });
    assert.deepEqual(data.tags, ["x", "y"]);
    assert.equal(data.archived_at, null);
  });

  test("without a select the reply is 201 with no body", async () => {
    const reply = await ada.from("specimens_v4").insert({ display_name: "Quiet" });
    assert.equal(reply.error, null);
    assert.equal(reply.status, 201);
    assert.equal(reply.data, null);
  });

  test("numbers keep every digit on the way in", async () => {
    const { data } = await ada
      .from("specimens_v4")
      .insert({ display_name: "Precise", vitality_score: 0.1 })
      .select("id")
      .single();
    const precise = await fetch(`${backend.url}/rest/v1/specimens_v4?id=eq.${data.id}`, {
      method: "PATCH",
      headers: {
        apikey: backend.anonKey,
        Authorization: `Bearer ${users.ada.token}`,
        "Content-Type": "application/json",
      },
      body: '{"vitality_score": 12345678901234567890.123456789}',
    });
    assert.equal(precise.status, 204);
    const [stored] = await backend.sql(
      "select vitality_score::text as v from public.specimens_v4 where id = $1",
      [data.id],
    );
    assert.equal(stored.v, "12345678901234567890.123456789");
  });

  test("several rows in one request; missing keys are null, or the default with defaultToNull off", async () => {
    const bulk = await ada
      .from("specimens_v4")
      .insert([{ display_name: "Bulk A" }, { display_name: "Bulk B" }])
      .select("display_name");
    assert.equal(bulk.error, null);
    assert.deepEqual(bulk.data.map((row) => row.display_name).sort(), ["Bulk A", "Bulk B"]);

    const rows = [{ display_name: "No tags" }, { display_name: "Tagged", tags: ["t"] }];
    const nulls = await ada.from("specimens_v4").insert(rows).select("display_name, tags");
    assert.equal(nulls.error.code, "23502", "a missing key is null, and tags may not be null");
    assert.equal(nulls.status, 400);

    const defaults = await ada
      .from("specimens_v4")
      .insert(rows, { defaultToNull: false })
      .select("display_name, tags");
    assert.equal(defaults.error, null);
    assert.deepEqual(
      defaults.data.sort((a, b) => a.display_name.localeCompare(b.display_name)),
      [
        { display_name: "No tags", tags: [] },
        { display_name: "Tagged", tags: ["t"] },
      ],
    );
  });

  test("single() over an insert of two rows is refused and inserts nothing", async () => {
    const { error, status } = await ada
      .from("specimens_v4")
      .insert([{ display_name: "Twin 1" }, { display_name: "Twin 2" }])
      .select()
      .single();
    assert.equal(status, 406);
    assert.equal(error.code, "PGRST116");
    const [left] = await backend.sql(
      "select count(*)::int as n from public.specimens_v4 where display_name like 'Twin %'",
    );
    assert.equal(left.n, 0);
  });

  test("constraint errors keep their codes", async () => {
    const own = await plant(ada, "Snoozed");
    const first = await ada.from("care_snoozes").insert({
      specimen_id: own.id,
      action: "water",
      snoozed_until: "2024-06-01",
    });
    assert.equal(first.error, null);
    const duplicate = await ada.from("care_snoozes").insert({
      specimen_id: own.id,
      action: "water",
      snoozed_until: "2024-06-02",
    });
    assert.equal(duplicate.status, 409);
    assert.equal(duplicate.error.code, "23505");

    const missing = await ada.from("notifications").insert({
      title: "x",
      specimen_id: "00000000-0000-0000-0000-000000000000",
    });
    assert.equal(missing.status, 409);
    assert.equal(missing.error.code, "23503");

    const unknown = await ada.from("specimens_v4").insert({ display_name: "x", no_such_column: 1 });
    assert.equal(unknown.status, 400);
    assert.equal(unknown.error.code, "PGRST204");
    assert.equal(
      unknown.error.message,
      "Could not find the 'no_such_column' column of 'specimens_v4' in the schema cache",
    );

    const broken = await rest(backend, "specimens_v4", {
      token: users.ada.token,
      method: "POST",
      headers: { "Content-Type": "application/json" },
    });
    assert.equal(broken.status, 400);
    assert.equal(broken.json.code, "PGRST102");
  });
});

describe("upsert", () => {
  test("merging updates only the columns that were sent", async () => {
    const full = await ada
      .from("user_settings")
      .upsert(
        {
          user_id: users.ada.id,
          units: "metric",
          theme: "dark",
          digest: false,
        },
        { onConflict: "user_id" },
      )
      .select()
      .single();
    assert.equal(full.error, null);
    const partial = await ada
      .from("user_settings")
      .upsert({ user_id: users.ada.id, units: "imperial" }, { onConflict: "user_id" })
      .select()
      .single();
    assert.equal(partial.error, null);
    assert.deepEqual(partial.data, {
      user_id: users.ada.id,
      units: "imperial",
      theme: "dark",
      digest: false,
    });
  });

  test("on a unique key that is not the primary key, leaving unsent columns alone", async () => {
    const own = await plant(ada, "Upserted");
    const first = await ada
      .from("care_snoozes")
      .insert({
        specimen_id: own.id,
        action: "mist",
        snoozed_until: "2024-06-01",
        note: "kept",
      })
      .select()
      .single();
    const merged = await ada
      .from("care_snoozes")
      .upsert(
        { specimen_id: own.id, action: "mist", snoozed_until: "2024-06-05" },
        { onConflict: "specimen_id,action" },
      )
      .select()
      .single();
    assert.equal(merged.error, null);
    assert.equal(merged.data.id, first.data.id);
    assert.equal(merged.data.snoozed_until, "2024-06-05");
    assert.equal(merged.data.note, "kept");
  });

  test("ignoring duplicates keeps the stored row and returns only new ones", async () => {
    const own = await plant(ada, "Ignored");
    await ada.from("care_snoozes").insert({
      specimen_id: own.id,
      action: "water",
      snoozed_until: "2024-06-01",
    });
    const { data, error, status } = await ada
      .from("care_snoozes")
      .upsert(
        [
          { specimen_id: own.id, action: "water", snoozed_until: "2030-01-01" },
          { specimen_id: own.id, action: "photo", snoozed_until: "2030-01-01" },
        ],
        { onConflict: "specimen_id,action", ignoreDuplicates: true },
      )
      .select("action, snoozed_until");
    assert.equal(error, null);
    assert.equal(status, 201);
    assert.deepEqual(data, [{ action: "photo", snoozed_until: "2030-01-01" }]);
    const [stored] = await backend.sql(
      "select snoozed_until::text as d from public.care_snoozes where specimen_id = $1 and action = 'water'",
      [own.id],
    );
    assert.equal(stored.d, "2024-06-01");
  });
});

describe("update and delete", () => {
  test("return the rows they changed, so the page can count them", async () => {
    const own = await plant(ada, "Signals");
    const inserted = await ada.from("notifications").insert([
      { specimen_id: own.id, title: "one", read: false },
      { specimen_id: own.id, title: "two", read: false },
      { specimen_id: own.id, title: "three", read: true },
    ]);
    assert.equal(inserted.error, null);
    const marked = await ada
      .from("notifications")
      .update({ read: true })
      .eq("specimen_id", own.id)
      .eq("read", false)
      .select("title");
    assert.equal(marked.error, null);
    assert.equal(marked.status, 200);
    assert.deepEqual(marked.data.map((row) => row.title).sort(), ["one", "two"]);

    const counted = await ada
      .from("notifications")
      .delete({ count: "exact" })
      .eq("specimen_id", own.id)
      .in("title", ["one", "three"])
      .select("title");
    assert.equal(counted.error, null);
    assert.equal(counted.count, 2);
    assert.equal(counted.data.length, 2);

    const quiet = await ada.from("notifications").delete().eq("specimen_id", own.id);
    assert.equal(quiet.error, null);
    assert.equal(quiet.status, 204);
    assert.equal(quiet.data, null);
  });

  test("an order and a limit write no more rows than asked for", async () => {
    const own = await plant(ada, "Limited");
    const inserted = await ada.from("notifications").insert([
      { specimen_id: own.id, title: "old", created_at: "2024-01-01T00:00:00Z" },
      { specimen_id: own.id, title: "middle", created_at: "2024-02-01T00:00:00Z" },
      { specimen_id: own.id, title: "new", created_at: "2024-03-01T00:00:00Z" },
    ]);
    assert.equal(inserted.error, null);
    const newest = await ada
      .from("notifications")
      .update({ read: true })
      .eq("specimen_id", own.id)
      .order("created_at", { ascending: false })
      .limit(1)
      .select("title");
    assert.equal(newest.error, null);
    assert.deepEqual(newest.data, [{ title: "new" }]);
    const oldest = await ada
      .from("notifications")
      .delete()
      .eq("specimen_id", own.id)
      .order("created_at")
      .limit(1)
      .select("title");
    assert.deepEqual(oldest.data, [{ title: "old" }]);
    const left = await ada
      .from("notifications")
      .select("title, read")
      .eq("specimen_id", own.id)
      .order("title");
    assert.deepEqual(left.data, [
      { title: "middle", read: false },
      { title: "new", read: true },
    ]);
  });

  test("an update or delete without any filter is refused", async () => {
    const update = await ada.from("notifications").update({ read: true });
    assert.equal(update.status, 400);
    assert.equal(update.error.code, "21000");
    const remove = await ada.from("notifications").delete();
    assert.equal(remove.error.code, "21000");
  });
});

describe("writes the row rules refuse", () => {
  test("another user's update and delete match no row, without an error", async () => {
    const own = await plant(ada, "Guarded");
    const update = await ben
      .from("specimens_v4")
      .update({ display_name: "Taken" })
      .eq("id", own.id)
      .select();
    assert.equal(update.error, null);
    assert.deepEqual(update.data, []);
    const quietUpdate = await ben
      .from("specimens_v4")
      .update({ display_name: "Taken" })
      .eq("id", own.id);
    assert.equal(quietUpdate.error, null);
    assert.equal(quietUpdate.status, 204);
    const remove = await ben.from("specimens_v4").delete().eq("id", own.id).select();
    assert.equal(remove.error, null);
    assert.deepEqual(remove.data, []);
    const upsert = await ben.from("care_snoozes").insert({
      specimen_id: own.id,
      action: "water",
      snoozed_until: "2024-01-01",
    });
    assert.equal(upsert.status, 403);
    assert.equal(upsert.error.code, "42501");
    const [stored] = await backend.sql(
      "select display_name from public.specimens_v4 where id = $1",
      [own.id],
    );
    assert.equal(stored.display_name, "Guarded");
  });

  test("an insert for someone else is 403, and for the anonymous key 401", async () => {
    const forged = await ben
      .from("specimens_v4")
      .insert({ display_name: "Forged", user_id: users.ada.id });
    assert.equal(forged.status, 403);
    assert.equal(forged.error.code, "42501");
    const anonymous = await backend
      .client()
      .from("specimens_v4")
      .insert({ display_name: "Nobody" });
    assert.equal(anonymous.status, 401);
    assert.equal(anonymous.error.code, "42501");
  });
});
