// Shaping the rows read: JSON paths in select lists (named by their last key unless aliased) and
// in the order, and casts.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`
    create table public.readings (id integer primary key, data jsonb not null);
    alter table public.readings enable row level security;
    create policy everyone on public.readings for select to anon, authenticated using (true);
    insert into public.readings values
      (1, '{"soil": {"moisture": 31, "ph": "6.5"}, "n": 3, "tags": ["dry", "sun"]}'),
      (2, '{"soil": {"moisture": 55, "ph": "7.0"}, "n": 1, "tags": ["wet"]}'),
      (3, '{"soil": {"moisture": 40}, "n": 2, "tags": []}')`);
});

after(async () => {
  await backend?.stop();
});

describe("JSON paths and casts", () => {
  const cases = [
    [
      "-> keeps JSON, ->> gives text, named by the last key",
      (q) => q.select("id, data->soil->moisture, data->soil->>ph").eq("id", 1),
      [{ id: 1, moisture: 31, ph: "6.5" }],
    ],
    [
      "an alias names a path; a number indexes an array, a negative one from the end",
      (q) => q.select("first:data->tags->0, last:data->tags->>-1").eq("id", 1),
      [{ first: "dry", last: "sun" }],
    ],
    [
      "a missing key is null",
      (q) => q.select("id, data->soil->>ph").eq("id", 3),
      [{ id: 3, ph: null }],
    ],
    [
      "a path then a cast",
      (q) => q.select("id, moisture:data->soil->>moisture::int, id_text:id::text").eq("id", 2),
      [{ id: 2, moisture: 55, id_text: "2" }],
    ],
    ["order by a path", (q) => q.select("id").order("data->n"), [{ id: 2 }, { id: 3 }, { id: 1 }]],
    [
      "order by a nested path, descending",
      (q) => q.select("id").order("data->soil->moisture", { ascending: false }),
      [{ id: 2 }, { id: 3 }, { id: 1 }],
    ],
  ];
  for (const [name, shape, expected] of cases) {
    test(name, async () => {
      const { data, error } = await shape(users.ada.client.from("readings"));
      assert.equal(error, null);
      assert.deepEqual(data, expected);
    });
  }

  test("keys are data, and a path without a key is a grammar error", async () => {
    const odd = await users.ada.client.from("readings").select("id, data->a';drop--").eq("id", 1);
    assert.equal(odd.error, null);
    assert.deepEqual(odd.data, [{ id: 1, "a';drop--": null }]);
    const reply = await rest(backend, "readings?select=data->", { token: users.ada.token });
    assert.equal(reply.status, 400);
    assert.equal(reply.json.code, "PGRST100");
  });
});
