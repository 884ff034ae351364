// Attempts to change the SQL through every part of a request: names, aliases, casts, filters and
// their values, lists and logic trees, order, slices, columns, conflict targets, bodies,
// procedure names and arguments, and headers. Each is refused or taken as plain data, none
// fails the server, and afterwards every table is as it was.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;
let plantId;

const attacks = [
  "'; drop table public.canary; --",
  '"; drop table public.canary; --',
  ") or 1=1; drop table public.canary; --",
  "x' union select * from auth.users --",
  "\\'; delete from public.specimens_v4; --",
];

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`create table public.canary (id int primary key, secret text);
                     insert into public.canary values (1, 'still here');
                     revoke all on public.canary from anon, authenticated`);
  const [row] = await backend.sql(
    "insert into public.specimens_v4 (user_id, display_name) values ($1, 'Fern') returning id",
    [users.ada.id],
  );
  plantId = row.id;
});

after(async () => {
  await backend?.stop();
});

const encode = encodeURIComponent;
// The select grammar's quoting: inside double quotes, a backslash escapes the next character.
const quoted = (text) => `"${text.replace(/[\\"]/g, (c) => `\\${c}`)}"`;

// Every request of one attack, as [method, path, {headers, body}].
function requestsFor(attack) {
  const a = encode(attack);
  return [
    ["GET", `specimens_v4?select=id,${a}`],
    ["GET", `specimens_v4?select=${encode(quoted(attack))}:id`],
    ["GET", `specimens_v4?select=id::${a}`],
    ["GET", `specimens_v4?select=id,${a}(*)`],
    ["GET", `specimens_v4?select=id,notifications!${a}(*)`],
    ["GET", `specimens_v4?select=id,${encode(quoted(attack))}:notifications(title)`],
    ["GET", `specimens_v4?${a}=eq.1`],
    ["GET", `specimens_v4?display_name=eq.${a}`],
    ["GET", `specimens_v4?display_name=like.${a}`],
    ["GET", `specimens_v4?display_name=in.(${a},${encode(quoted(attack))})`],
    ["GET", `specimens_v4?id=in.(${a})`],
    ["GET", `specimens_v4?display_name=like(any).{${a},x}`],
    ["GET", `specimens_v4?display_name=wfts.${a}`],
    ["GET", `specimens_v4?display_name=fts(${a}).x`],
    ["GET", `specimens_v4?or=(display_name.phfts(simple).${a},tags.cs.{${a}})`],
    ["GET", `specimens_v4?or=(display_name.eq.${a})`],
    ["GET", `specimens_v4?or=(display_name.eq.${encode(quoted(attack))},id.is.null)`],
    ["GET", `specimens_v4?or=(${a}.eq.1)`],
    ["GET", `specimens_v4?and=(display_name.not.in.(${encode(quoted(attack))}),or(id.eq.${a}))`],
    ["GET", `specimens_v4?order=${a}`],
    ["GET", `specimens_v4?order=display_name.${a}`],
    ["GET", `specimens_v4?limit=${a}`],
    ["GET", `specimens_v4?offset=${a}`],
    ["GET", `specimens_v4?select=id,notifications(title)&notifications.${a}=eq.1`],
    ["GET", `specimens_v4?select=id,notifications(title)&notifications.order=${a}`],
    ["GET", a],
    ["GET", `specimens_v4`, { headers: { Prefer: `count=exact, ${attack}` } }],
    ["GET", `specimens_v4`, { headers: { Range: `0-${attack}` } }],
    ["GET", `specimens_v4`, { headers: { Accept: attack } }],
    ["GET", `specimens_v4`, { headers: { "Accept-Profile": attack } }],
    ["GET", `specimens_v4`, { headers: { Authorization: `Bearer ${attack}` } }],
    ["GET", `specimens_v4`, { headers: { apikey: attack, Authorization: "" } }],
    ["POST", `specimens_v4?columns=${a}`, { body: [{ display_name: "x" }] }],
    ["POST", `specimens_v4?columns=${encode(quoted(attack))}`, { body: [{ display_name: "x" }] }],
    [
      "POST",
      `user_settings?on_conflict=${a}`,
      { body: { user_id: users.ada.id }, headers: { Prefer: "resolution=merge-duplicates" } },
    ],
    ["POST", "specimens_v4", { body: { [attack]: 1 } }],
    [
      "POST",
      "specimens_v4",
      { body: { display_name: "x" }, headers: { "Content-Profile": attack } },
    ],
    ["PATCH", `specimens_v4?id=eq.${plantId}`, { body: { [attack]: "x" } }],
    ["PATCH", `specimens_v4?id=eq.${a}`, { body: { display_name: "x" } }],
    ["DELETE", `specimens_v4?display_name=eq.${a}`],
    ["DELETE", `specimens_v4?or=(display_name.eq.${a})`],
    ["POST", `rpc/${a}`, { body: {} }],
    ["POST", "rpc/add_numbers", { body: { [attack]: 1 } }],
    ["POST", "rpc/add_numbers", { body: { a: attack } }],
    ["POST", "rpc/my_specimens", { body: { p_pattern: attack } }],
    ["GET", `rpc/add_numbers?a=${a}`],
    ["GET", `rpc/my_specimens?p_pattern=${a}&display_name=eq.${a}&order=${a}`],
  ];
}

describe("injection", () => {
  for (const [index, attack] of attacks.entries()) {
    test(`attack ${index + 1} is refused or taken as data everywhere`, async () => {
      for (const [method, path, { headers = {}, body } = {}] of requestsFor(attack)) {
        const reply = await rest(backend, path, { token: users.ada.token, method, headers, body });
        const where = `${method} ${path} ${JSON.stringify(headers)}`;
        assert.ok(
          reply.status >= 200 && reply.status < 500,
          `${where} answered ${reply.status}: ${reply.text}`,
        );
        assert.ok(!reply.text.includes("still here"), `${where} leaked the canary`);
        if (reply.status >= 400) {
          assert.equal(typeof reply.json?.code, "string", `${where} answers an error object`);
        }
      }
    });
  }

  test("afterwards every table is as it was", async () => {
    const [canary] = await backend.sql("select secret from public.canary where id = 1");
    assert.equal(canary.secret, "still here");
    const plants = await backend.sql(
      "select display_name from public.specimens_v4 where display_name <> 'x' order by display_name",
    );
    assert.deepEqual(plants, [{ display_name: "Fern" }]);
  });

  test("a logic tree cannot reach another user's rows", async () => {
    const { data, error } = await users.ben.client
      .from("specimens_v4")
      .select("id")
      .or(`user_id.eq.${users.ada.id},id.not.is.null,display_name.like.*`);
    assert.equal(error, null);
    assert.deepEqual(data, []);
  });

  test("values with quotes and SQL are stored and read back exactly", async () => {
    for (const attack of attacks) {
      const inserted = await users.ada.client
        .from("specimens_v4")
        .insert({ display_name: attack })
        .select("display_name")
        .single();
      assert.equal(inserted.error, null);
      assert.equal(inserted.data.display_name, attack);
      const found = await users.ada.client
        .from("specimens_v4")
        .select("display_name")
        .eq("display_name", attack)
        .in("display_name", [attack, "other"])
        .single();
      assert.equal(found.data?.display_name, attack);
      const removed = await users.ada.client
        .from("specimens_v4")
        .delete()
        .eq("display_name", attack)
        .select("id");
      assert.equal(removed.data.length, 1);
    }
  });
});
