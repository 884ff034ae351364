// Writes as a hosted project's client code makes them: upserts answer 201 only when they created
// a row, missing keys may take the column defaults, `max-affected` bounds what a PATCH, DELETE or
// call may touch under strict handling, and `tx=rollback` tries a write without keeping it where
// the server allows that.
import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

const potsSql = `
create table public.pots (
  id integer primary key,
  user_id uuid not null default auth.uid(),
  label text,
  size_cm integer default 12,
  shelf text not null default 'window'
);
alter table public.pots enable row level security;
create policy own on public.pots for all to authenticated
  using (user_id = auth.uid()) with check (user_id = auth.uid());
grant select, insert, update, delete on public.pots to authenticated;

create function public.clear_shelf(p_shelf text) returns setof public.pots
  language sql as 'delete from public.pots where shelf = p_shelf returning *';
create function public.pot_count() returns bigint
  language sql as 'select count(*) from public.pots';
`;

let plain;
let overriding;

before(async () => {
  [plain, overriding] = await Promise.all([
    startWithUsers(),
    startWithUsers({ args: ["--db-tx-end=commit-allow-override"] }),
  ]);
  await plain.backend.sql(potsSql);
  await overriding.backend.sql(potsSql);
});

after(async () => {
  await plain?.backend.stop();
  await overriding?.backend.stop();
});

async function resetPots({ backend, users }) {
  await backend.sql("delete from public.pots");
  await backend.sql(
    `insert into public.pots (id, user_id, label, size_cm, shelf) values
       (1, $1, 'one', 30, 'sill'), (2, $1, 'two', 12, 'sill'), (3, $1, 'three', 12, 'sill'),
       (9, $2, 'ben''s', 12, 'sill')`,
    [users.ada.id, users.ben.id],
  );
}

async function potsOf(backend, userId) {
  return backend.sql(
    "select id, label, size_cm, shelf from public.pots where user_id = $1 order by id",
    [userId],
  );
}

describe("upsert status", () => {
  beforeEach(() => resetPots(plain));

  const cases = [
    { resolution: "merge", rows: [{ id: 1 }, { id: 2 }], status: 200 },
    { resolution: "merge", rows: [{ id: 1 }, { id: 4 }], status: 201 },
    { resolution: "ignore", rows: [{ id: 1 }, { id: 2 }], status: 200 },
    { resolution: "ignore", rows: [{ id: 1 }, { id: 4 }], status: 201 },
  ];
  for (const { resolution, rows, status } of cases) {
    for (const representation of [false, true]) {
      const ids = rows.map((row) => row.id).join(",");
      test(`${resolution}-duplicates of ${ids}, ${representation ? "read back" : "minimal"}: ${status}`, async () => {
        const ada = plain.users.ada.client;
        const sent = rows.map((row) => ({ ...row, label: `sent ${row.id}` }));
        let query = ada.from("pots").upsert(sent, { ignoreDuplicates: resolution === "ignore" });
        if (representation) query = query.select("id, label").order("id");
        const { error, status: answered, data } = await query;
        assert.equal(error, null);
        assert.equal(answered, status);
        const kept = await potsOf(plain.backend, plain.users.ada.id);
        const labels = Object.fromEntries(kept.map((pot) => [pot.id, pot.label]));
        // Merging rewrote what was sent; ignoring left the rows that were there alone.
        assert.equal(labels[1], resolution === "merge" ? "sent 1" : "one");
        if (representation) {
          const changed = resolution === "merge" ? sent : sent.filter((row) => row.id === 4);
          assert.deepEqual(data, changed);
        }
      });
    }
  }
});

describe("missing keys", () => {
  beforeEach(() => resetPots(plain));

  const rows = [
    { id: 1, label: "merged" },
    { id: 5, label: "new" },
    { id: 6, label: "sized", size_cm: 40 },
  ];
  const cases = [
    {
      label: "take the column default with missing=default, and merging leaves them alone",
      defaultToNull: false,
      sizes: { 1: 30, 5: 12, 6: 40 },
    },
    { label: "are null otherwise", defaultToNull: true, sizes: { 1: null, 5: null, 6: 40 } },
  ];
  for (const { label, defaultToNull, sizes } of cases) {
    test(`in a bulk upsert ${label}`, async () => {
      const ada = plain.users.ada.client;
      const { error } = await ada.from("pots").upsert(rows, { defaultToNull });
      assert.equal(error, null);
      const kept = await potsOf(plain.backend, plain.users.ada.id);
      const byId = Object.fromEntries(kept.map((pot) => [pot.id, pot]));
      for (const [id, size] of Object.entries(sizes)) assert.equal(byId[id].size_cm, size, id);
      assert.equal(byId[5].shelf, "window");
    });
  }

  test("in a bulk insert take the column default with missing=default", async () => {
    const ada = plain.users.ada.client;
    const { data, error } = await ada
      .from("pots")
      .insert(
        [
          { id: 7, label: "small" },
          { id: 8, size_cm: 50 },
        ],
        { defaultToNull: false },
      )
      .select("id, label, size_cm, shelf")
      .order("id");
    assert.equal(error, null);
    assert.deepEqual(data, [
      { id: 7, label: "small", size_cm: 12, shelf: "window" },
      { id: 8, label: null, size_cm: 50, shelf: "window" },
    ]);
  });
});

describe("max-affected under strict handling", () => {
  beforeEach(() => resetPots(plain));

  // Ada has three pots on the sill; Ben's fourth is beyond her reach and never counted.
  const writes = [
    {
      label: "PATCH",
      run: (ada, bound) =>
        ada.from("pots").update({ label: "moved" }).eq("shelf", "sill").maxAffected(bound),
    },
    {
      label: "DELETE",
      run: (ada, bound) => ada.from("pots").delete().eq("shelf", "sill").maxAffected(bound),
    },
    {
      label: "a set-returning call",
      run: (ada, bound) => ada.rpc("clear_shelf", { p_shelf: "sill" }).maxAffected(bound),
    },
  ];
  for (const { label, run } of writes) {
    test(`${label} over the bound is refused with PGRST124 and changes nothing`, async () => {
      const ada = plain.users.ada.client;
      const before = await potsOf(plain.backend, plain.users.ada.id);
      const refused = await run(ada, 2);
      assert.equal(refused.status, 400);
      assert.equal(refused.error?.code, "PGRST124");
      assert.equal(
        refused.error.message,
        "Query result exceeds max-affected preference constraint",
      );
      assert.equal(refused.error.details, "The query affects 3 rows");
      assert.deepEqual(await potsOf(plain.backend, plain.users.ada.id), before);
      const allowed = await run(ada, 3);
      assert.equal(allowed.error, null);
      assert.notDeepEqual(await potsOf(plain.backend, plain.users.ada.id), before);
    });
  }

  test("a call that returns no set is refused with PGRST128 before it runs", async () => {
    const { error, status } = await plain.users.ada.client.rpc("pot_count").maxAffected(5);
    assert.equal(status, 400);
    assert.equal(error?.code, "PGRST128");
  });

  const headerCases = [
    { prefer: "handling=strict, foo, bar", status: 400, details: "Invalid preferences: foo, bar" },
    { prefer: "handling=lenient, foo, bar", status: 200 },
    { prefer: "max-affected=1", status: 204 },
    // Without the server's leave, a transaction end is not a preference it knows.
    {
      prefer: "handling=strict, tx=rollback",
      status: 400,
      details: "Invalid preferences: tx=rollback",
    },
  ];
  for (const { prefer, status, details } of headerCases) {
    test(`Prefer: ${prefer} answers ${status}`, async () => {
      const method = status === 204 ? "PATCH" : "GET";
      const answer = await rest(plain.backend, "pots?shelf=eq.sill", {
        token: plain.users.ada.token,
        method,
        headers: { Prefer: prefer },
        body: method === "PATCH" ? { label: "lenient" } : undefined,
      });
      assert.equal(answer.status, status);
      if (details) {
        assert.equal(answer.json.code, "PGRST122");
        assert.equal(answer.json.message, "Invalid preferences given with handling=strict");
        assert.equal(answer.json.details, details);
      }
    });
  }
});

describe("tx=rollback", () => {
  beforeEach(async () => {
    await resetPots(plain);
    await resetPots(overriding);
  });

  const writes = [
    {
      label: "an insert",
      run: (ada) => ada.from("pots").insert({ id: 20, label: "tried" }).select("id, label"),
      status: 201,
      data: [{ id: 20, label: "tried" }],
    },
    {
      label: "an update",
      run: (ada) => ada.from("pots").update({ label: "tried" }).eq("id", 1).select("id, label"),
      status: 200,
      data: [{ id: 1, label: "tried" }],
    },
    {
      label: "a call",
      run: (ada) => ada.rpc("clear_shelf", { p_shelf: "sill" }).select("id").order("id"),
      status: 200,
      data: [{ id: 1 }, { id: 2 }, { id: 3 }],
    },
  ];
  for (const { label, run, status, data } of writes) {
    test(`answers ${label} as done and keeps nothing where allowed, and is ignored elsewhere`, async () => {
      for (const { backend, users } of [overriding, plain]) {
        const before = await potsOf(backend, users.ada.id);
        const answer = await run(users.ada.client).rollback();
        assert.equal(answer.error, null);
        assert.equal(answer.status, status);
        assert.deepEqual(answer.data, data);
        const after = await potsOf(backend, users.ada.id);
        if (backend === overriding.backend) assert.deepEqual(after, before);
        else assert.notDeepEqual(after, before);
      }
    });
  }

  test("is named in Preference-Applied only where it was honoured", async () => {
    for (const [{ backend, users }, applied] of [
      [overriding, "return=representation, tx=rollback"],
      [plain, "return=representation"],
    ]) {
      const answer = await rest(backend, "pots", {
        token: users.ada.token,
        method: "POST",
        headers: { Prefer: "return=representation, tx=rollback" },
        body: { id: 30, label: "tried" },
      });
      assert.equal(answer.status, 201);
      assert.equal(answer.headers.get("preference-applied"), applied);
    }
  });
});
