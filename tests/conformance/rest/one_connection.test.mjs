// Every request on a single database connection, so that each one runs where the previous one
// ran: nothing of one request's caller, failure or prepared statements may reach the next.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers({ args: ["--database-connections=1"] }));
  await backend.sql(
    `insert into public.specimens_v4 (user_id, display_name) values ($1, 'Fern'), ($2, 'Orchid')`,
    [users.ada.id, users.ben.id],
  );
});

after(async () => {
  await backend?.stop();
});

const namesOf = async (token) => {
  const answer = await rest(backend, "specimens_v4?select=display_name&order=display_name", {
    token,
  });
  assert.equal(answer.status, 200, answer.text);
  return answer.json.map((row) => row.display_name);
};

describe("one connection", () => {
  test("each request acts as its own caller, before and after a failed one", async () => {
    assert.deepEqual(await namesOf(users.ada.token), ["Fern"]);
    assert.deepEqual(await namesOf(undefined), []);
    assert.deepEqual(await namesOf(users.ben.token), ["Orchid"]);

    const malformed = await rest(backend, "specimens_v4?id=eq.not-a-uuid", {
      token: users.ada.token,
    });
    assert.equal(malformed.status, 400);
    assert.equal(malformed.json.code, "22P02");
    assert.deepEqual(await namesOf(undefined), []);
    assert.deepEqual(await namesOf(users.ben.token), ["Orchid"]);

    const refused = await rest(backend, "rpc/fail_loudly?p_reason=no", { token: users.ada.token });
    assert.equal(refused.status, 400);
    assert.match(refused.json.message, /refused: no/);
    assert.deepEqual(await namesOf(users.ada.token), ["Fern"]);
  });

  test("a read-only call cannot write, and the connection goes on", async () => {
    // GET makes the call read-only whatever the function is declared as.
    const [fern] = await backend.sql(
      `select id from public.specimens_v4 where display_name = 'Fern'`,
    );
    const attempt = await rest(backend, `rpc/bump_vitality?p_id=${fern.id}`, {
      token: users.ada.token,
    });
    assert.equal(attempt.status, 405);
    assert.equal(attempt.json.code, "25006");
    const [after] = await backend.sql(
      `select vitality_score from public.specimens_v4 where id = $1`,
      [fern.id],
    );
    assert.equal(after.vitality_score, null);
    const sum = await rest(backend, "rpc/add_numbers?a=1&b=2", { token: users.ada.token });
    assert.equal(sum.status, 200);
    assert.equal(sum.json, 3);
  });

  test("a write refused after it ran leaves nothing behind", async () => {
    const answer = await rest(backend, "specimens_v4", {
      token: users.ada.token,
      method: "POST",
      headers: { Prefer: "return=representation", Accept: "application/vnd.pgrst.object+json" },
      body: [{ display_name: "Ivy" }, { display_name: "Moss" }],
    });
    assert.equal(answer.status, 406);
    assert.equal(answer.json.code, "PGRST116");
    assert.deepEqual(await namesOf(users.ada.token), ["Fern"]);
  });

  test("a table whose columns change under a prepared read is read afresh", async () => {
    const path = "specimens_v4?select=*";
    const before = await rest(backend, path, { token: users.ada.token });
    assert.equal(before.status, 200);
    await backend.sql(`alter table public.specimens_v4 add column nickname text default 'green'`);
    const afterChange = await rest(backend, path, { token: users.ada.token });
    assert.equal(afterChange.status, 200, afterChange.text);
    assert.deepEqual(
      afterChange.json.map((row) => [row.display_name, row.nickname]),
      [["Fern", "green"]],
    );
  });
});
