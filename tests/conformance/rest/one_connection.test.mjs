// One thread and one pooled database connection (reads go on the thread's own connection), so that
// each request runs where the previous one ran and requests that arrive together travel to the
// database together: nothing of one request's caller, failure or prepared statements may reach
// another.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers({
    args: ["--database-connections=1", "--worker-threads=1"],
  }));
  await backend.sql(
    `insert into public.specimens_v4 (user_id, display_name) values ($1, 'Fern'), ($2, 'Orchid')`,
    [users.ada.id, users.ben.id],
  );
  await backend.sql(
    `create function public.nap(p_ms integer) returns integer language sql volatile
       as 'select p_ms from (select pg_sleep(p_ms / 1000.0)) slept'`,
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

  test("requests that arrive together each get their own answer", async () => {
    // While the nap holds the only thread, the others wait in their sockets and are then
    // answered together, failures among them.
    const napping = rest(backend, "rpc/nap?p_ms=400", { token: users.ada.token });
    await new Promise((resolve) => setTimeout(resolve, 100));
    const cases = [];
    for (let i = 0; i < 12; i += 1) {
      cases.push([`rpc/add_numbers?a=${i}&b=1000`, users.ben.token, 200, i + 1000]);
      cases.push([
        "specimens_v4?select=display_name",
        users.ada.token,
        200,
        [{ display_name: "Fern" }],
      ]);
      cases.push(["specimens_v4?select=display_name", undefined, 200, []]);
      cases.push(["specimens_v4?id=eq.not-a-uuid", users.ben.token, 400, "22P02"]);
      cases.push([
        "specimens_v4?select=display_name",
        users.ben.token,
        200,
        [{ display_name: "Orchid" }],
      ]);
      cases.push([`rpc/fail_loudly?p_reason=r${i}`, users.ada.token, 400, `refused: r${i}`]);
    }
    const answers = await Promise.all(cases.map(([path, token]) => rest(backend, path, { token })));
    answers.forEach((answer, n) => {
      const [path, , status, expected] = cases[n];
      assert.equal(answer.status, status, `${path}: ${answer.text}`);
      if (status === 200) assert.deepEqual(answer.json, expected, path);
      else if (expected === "22P02") assert.equal(answer.json.code, expected, path);
      else assert.equal(answer.json.message, expected, path);
    });
    const slept = await napping;
    assert.equal(slept.status, 200, slept.text);
    assert.equal(slept.json, 400);
  });

  test("reads whose connection was cut fail plainly, and the next ones reconnect", async () => {
    assert.deepEqual(await namesOf(users.ada.token), ["Fern"]);
    await backend.sql(
      `select pg_terminate_backend(pid) from pg_stat_activity
        where datname = current_database() and pid <> pg_backend_pid() and backend_type = 'client backend'`,
    );
    const statuses = [];
    for (let attempt = 0; attempt < 5; attempt += 1) {
      const answer = await rest(backend, "specimens_v4?select=display_name", {
        token: users.ada.token,
      });
      statuses.push(answer.status);
      if (answer.status === 200) {
        assert.deepEqual(answer.json, [{ display_name: "Fern" }]);
        break;
      }
      assert.equal(answer.status, 503, answer.text);
      assert.equal(answer.json.code, "PGRST001");
    }
    assert.equal(statuses.at(-1), 200, `statuses ${statuses}`);
    const sum = await rest(backend, "rpc/add_numbers?a=2&b=3", { token: users.ben.token });
    assert.equal(sum.json, 5);
  });
});
