// Procedures at /rest/v1/rpc/<name> through the official client: named arguments with
// defaults, GET for read-only calls, scalar, set and table results (filtered, ordered, sliced
// like a table), functions without a result, and errors raised inside a function.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;
let ada;
const ids = {};

before(async () => {
  ({ backend, users } = await startWithUsers());
  ada = users.ada.client;
  const plants = await backend.sql(
    `insert into public.specimens_v4 (user_id, display_name, vitality_score) values
       ($1, 'Fern', 10), ($1, 'Monstera', null), ($2, 'Orchid', 5)
     returning id, display_name`,
    [users.ada.id, users.ben.id],
  );
  for (const row of plants) ids[row.display_name] = row.id;
  await backend.sql(
    "insert into public.notifications (user_id, specimen_id, title) values ($1, $2, 'Water me')",
    [users.ada.id, ids.Fern],
  );
  await backend.sql("insert into public.user_settings (user_id) values ($1)", [users.ada.id]);
});

after(async () => {
  await backend?.stop();
});

describe("scalar results", () => {
  test("named arguments, with a default for the ones left out", async () => {
    assert.deepEqual(await ada.rpc("add_numbers", { a: 1 }), {
      data: 11,
      error: null,
      count: null,
      status: 200,
      statusText: "OK",
      success: true,
    });
    const both = await ada.rpc("add_numbers", { b: 2, a: 1 });
    assert.equal(both.data, 3);
    const anonymous = await backend.client().rpc("add_numbers", { a: 40, b: 2 });
    assert.equal(anonymous.data, 42);
  });

  test("GET passes the arguments in the query string", async () => {
    const { data, error } = await ada.rpc("add_numbers", { a: 5 }, { get: true });
    assert.equal(error, null);
    assert.equal(data, 15);
  });

  test("arguments the function does not take find no function", async () => {
    const { error, status } = await ada.rpc("add_numbers", { a: 1, c: 2 });
    assert.equal(status, 404);
    assert.equal(error.code, "PGRST202");
    assert.equal(
      error.message,
      "Could not find the function public.add_numbers(a, c) in the schema cache",
    );
    const missing = await ada.rpc("no_such_function");
    assert.equal(missing.error.code, "PGRST202");
  });

  test("a json argument takes an object; a single unnamed json argument takes the whole body", async () => {
    const merged = await ada.rpc("merge_settings", { p_patch: { theme: "dark" } });
    assert.equal(merged.error, null);
    assert.deepEqual(merged.data, { units: "metric", theme: "dark", digest: true });

    const echoed = await ada.rpc("echo_body", { list: [1, 2.5, "three"], nested: { ok: true } });
    assert.deepEqual(echoed.data, { list: [1, 2.5, "three"], nested: { ok: true } });
  });
});

describe("set results", () => {
  test("rows of a table type, under the caller's row rules, filtered and shaped like a table", async () => {
    const all = await ada.rpc("my_specimens");
    assert.equal(all.error, null);
    assert.deepEqual(
      all.data.map((row) => row.display_name),
      ["Fern", "Monstera"],
    );

    const shaped = await ada
      .rpc("my_specimens", { p_pattern: "%" })
      .select("display_name, notifications(title)")
      .not("vitality_score", "is", null);
    assert.equal(shaped.error, null);
    assert.deepEqual(shaped.data, [
      { display_name: "Fern", notifications: [{ title: "Water me" }] },
    ]);

    const counted = await ada
      .rpc("my_specimens", {}, { count: "exact" })
      .order("display_name", { ascending: false })
      .range(0, 0);
    assert.equal(counted.count, 2);
    assert.deepEqual(
      counted.data.map((row) => row.display_name),
      ["Monstera"],
    );

    const single = await ada.rpc("my_specimens").eq("display_name", "Fern").single();
    assert.equal(single.data.id, ids.Fern);
    const none = await ada.rpc("my_specimens", { p_pattern: "Orchid" }).single();
    assert.equal(none.error.code, "PGRST116");
  });

  test("a set of scalars is an array of values; a returned table is an array of objects", async () => {
    const names = await ada.rpc("specimen_names");
    assert.deepEqual(names.data, ["Fern", "Monstera"]);
    const plan = await ada.rpc("plan_rows");
    assert.deepEqual(plan.data, [
      { out_specimen_id: ids.Fern, out_action: "water" },
      { out_specimen_id: ids.Monstera, out_action: "water" },
    ]);
  });
});

describe("effects and errors", () => {
  test("a function without a result answers 204 and does its work", async () => {
    const { data, error, status } = await ada.rpc("bump_vitality", { p_id: ids.Fern });
    assert.equal(error, null);
    assert.equal(status, 204);
    assert.equal(data, null);
    const [row] = await backend.sql(
      "select vitality_score::int as v from public.specimens_v4 where id = $1",
      [ids.Fern],
    );
    assert.equal(row.v, 11);
    // Another user's row is out of the function's reach: its update matches nothing.
    await users.ben.client.rpc("bump_vitality", { p_id: ids.Fern });
    const [after] = await backend.sql(
      "select vitality_score::int as v from public.specimens_v4 where id = $1",
      [ids.Fern],
    );
    assert.equal(after.v, 11);
  });

  test("a GET may not change anything", async () => {
    const { error, status } = await ada.rpc("bump_vitality", { p_id: ids.Monstera }, { get: true });
    assert.equal(status, 405);
    assert.equal(error.code, "25006");
    const [row] = await backend.sql(
      "select vitality_score from public.specimens_v4 where id = $1",
      [ids.Monstera],
    );
    assert.equal(row.vitality_score, null);
  });

  test("an error raised in the function reaches the client with its code, message and hint", async () => {
    const { data, error, status } = await ada.rpc("fail_loudly", { p_reason: "dry soil" });
    assert.equal(status, 400);
    assert.equal(data, null);
    assert.deepEqual(error, {
      code: "P0001",
      message: "refused: dry soil",
      details: null,
      hint: "ask again later",
    });
    const malformed = await ada.rpc("bump_vitality", { p_id: "not-a-uuid" });
    assert.equal(malformed.error.code, "22P02");
  });

  test("a body that is not JSON is refused", async () => {
    const reply = await rest(backend, "rpc/specimen_names", {
      token: users.ada.token,
      method: "POST",
      headers: { "Content-Type": "application/json" },
    });
    assert.equal(reply.status, 200, "an empty body is no arguments");
    assert.deepEqual(reply.json, ["Fern", "Monstera"]);
    const broken = await fetch(`${backend.url}/rest/v1/rpc/add_numbers`, {
      method: "POST",
      headers: { apikey: backend.anonKey, "Content-Type": "application/json" },
      body: "{a: 1",
    });
    assert.equal(broken.status, 400);
    assert.equal((await broken.json()).code, "PGRST102");
  });
});
