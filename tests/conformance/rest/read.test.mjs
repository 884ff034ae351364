// Reading tables and views through the official client: select lists, embedded resources,
// every filter, ordering, ranges and counts, single objects, the row cap, and row rules.
import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;
const ids = {};

before(async () => {
  ({ backend, users } = await startWithUsers());
  const plants = await backend.sql(
    `insert into public.specimens_v4
       (user_id, display_name, image_url, vitality_score, tags, dna, created_at, archived_at)
     values
       ($1, 'Fern', 'https://example.com/fern.jpg', 80.5, '{a,b}', '{"light": "bright"}',
        '2024-01-01T00:00:00Z', null),
       ($1, 'Monstera', null, null, '{b}', '{}', '2024-02-01T00:00:00Z', null),
       ($1, 'Cactus (desert), spiky', null, 20, '{}', '{}', '2024-03-01T00:00:00Z',
        '2024-04-01T00:00:00Z'),
       ($2, 'Orchid', null, 55, '{}', '{}', '2024-01-15T00:00:00Z', null)
     returning id, display_name`,
    [users.ada.id, users.ben.id],
  );
  for (const row of plants) ids[row.display_name.split(" ")[0]] = row.id;
  await backend.sql(
    `insert into public.notifications (user_id, specimen_id, title, read, created_at) values
       ($1, $2, 'Water the fern', false, '2024-05-02T00:00:00Z'),
       ($1, $2, 'Fern looks happy', true, '2024-05-01T00:00:00Z'),
       ($1, null, 'Welcome', false, '2024-05-03T00:00:00Z'),
       ($3, $4, 'Orchid is thirsty', false, '2024-05-01T00:00:00Z')`,
    [users.ada.id, ids.Fern, users.ben.id, ids.Orchid],
  );
});

after(async () => {
  await backend?.stop();
});

const names = (rows) => rows.map((row) => row.display_name).sort();

describe("select", () => {
  test("columns, aliases and casts come out with the JSON types of PostgreSQL", async () => {
    const { data, error, status } = await users.ada.client
      .from("specimens_v4")
      .select(
        "id, name:display_name, score:vitality_score, score_text:vitality_score::text, tags, dna, created_at, archived_at",
      )
      .eq("display_name", "Fern")
      .single();
    assert.equal(error, null);
    assert.equal(status, 200);
    assert.deepEqual(data, {
      id: ids.Fern,
      name: "Fern",
      score: 80.5,
      score_text: "80.5",
      tags: ["a", "b"],
      dna: { light: "bright" },
      created_at: "2024-01-01T00:00:00+00:00",
      archived_at: null,
    });
  });

  test("aliases named like the statement's own row names still give whole rows", async () => {
    const { data, error } = await users.ada.client
      .from("notifications")
      .select(
        "_pgrst_row:title, specimen:specimens_v4!notifications_specimen_id_fkey(_1_row:display_name)",
      )
      .eq("title", "Water the fern");
    assert.equal(error, null);
    assert.deepEqual(data, [{ _pgrst_row: "Water the fern", specimen: { _1_row: "Fern" } }]);
  });

  test("stripNulls() leaves out null members", async () => {
    const { data, error } = await users.ada.client
      .from("specimens_v4")
      .select("display_name, image_url, archived_at")
      .eq("display_name", "Monstera")
      .stripNulls();
    assert.equal(error, null);
    assert.deepEqual(data, [{ display_name: "Monstera" }]);
  });

  test("an embedded resource through a foreign-key hint is an object, or null", async () => {
    const { data, error } = await users.ada.client
      .from("notifications")
      .select(
        "title, read, specimen:specimens_v4!notifications_specimen_id_fkey(image_url,display_name)",
      )
      .order("title");
    assert.equal(error, null);
    assert.deepEqual(data, [
      {
        title: "Fern looks happy",
        read: true,
        specimen: {
          image_url: "https://example.com/fern.jpg",
          display_name: "Fern",
        },
      },
      {
        title: "Water the fern",
        read: false,
        specimen: {
          image_url: "https://example.com/fern.jpg",
          display_name: "Fern",
        },
      },
      { title: "Welcome", read: false, specimen: null },
    ]);
  });

  test("a to-many embedding is an array with its own order and limit; !inner keeps matches only", async () => {
    const many = await users.ada.client
      .from("specimens_v4")
      .select("display_name, notifications(title)")
      .order("display_name")
      .order("title", { referencedTable: "notifications" });
    assert.equal(many.error, null);
    assert.deepEqual(many.data, [
      { display_name: "Cactus (desert), spiky", notifications: [] },
      {
        display_name: "Fern",
        notifications: [{ title: "Fern looks happy" }, { title: "Water the fern" }],
      },
      { display_name: "Monstera", notifications: [] },
    ]);

    const limited = await users.ada.client
      .from("specimens_v4")
      .select("display_name, notifications(title)")
      .eq("display_name", "Fern")
      .order("title", { referencedTable: "notifications", ascending: false })
      .limit(1, { referencedTable: "notifications" });
    assert.deepEqual(limited.data, [
      { display_name: "Fern", notifications: [{ title: "Water the fern" }] },
    ]);

    const inner = await users.ada.client
      .from("specimens_v4")
      .select("display_name, notifications!inner(title)", { count: "exact" })
      .eq("notifications.read", true);
    assert.equal(inner.error, null);
    assert.equal(inner.count, 1);
    assert.deepEqual(inner.data, [
      { display_name: "Fern", notifications: [{ title: "Fern looks happy" }] },
    ]);
  });
});

describe("filters", () => {
  const cases = [
    ["eq", (q) => q.eq("display_name", "Fern"), ["Fern"]],
    ["neq", (q) => q.neq("display_name", "Fern"), ["Cactus (desert), spiky", "Monstera"]],
    ["gt", (q) => q.gt("vitality_score", 50), ["Fern"]],
    ["gte", (q) => q.gte("vitality_score", 20), ["Cactus (desert), spiky", "Fern"]],
    ["lt", (q) => q.lt("vitality_score", 50), ["Cactus (desert), spiky"]],
    ["lte", (q) => q.lte("vitality_score", 80.5), ["Cactus (desert), spiky", "Fern"]],
    [
      "gte on a timestamp",
      (q) => q.gte("created_at", "2024-02-01T00:00:00Z"),
      ["Cactus (desert), spiky", "Monstera"],
    ],
    ["like with %", (q) => q.like("display_name", "F%"), ["Fern"]],
    ["like with *", (q) => q.like("display_name", "*ster*"), ["Monstera"]],
    ["ilike", (q) => q.ilike("display_name", "fERN"), ["Fern"]],
    ["is null", (q) => q.is("archived_at", null), ["Fern", "Monstera"]],
    ["not is null", (q) => q.not("archived_at", "is", null), ["Cactus (desert), spiky"]],
    ["in", (q) => q.in("display_name", ["Fern", "Monstera", "Nothing"]), ["Fern", "Monstera"]],
    [
      "in with commas and parentheses",
      (q) => q.in("display_name", ["Cactus (desert), spiky"]),
      ["Cactus (desert), spiky"],
    ],
    ["in over uuids", (q) => q.in("id", [ids.Fern, ids.Orchid]), ["Fern"]],
    // The page names every plant of a collection this way; a thousand ids is a 37 KB address.
    [
      "in over a thousand uuids",
      (q) => q.in("id", [...Array.from({ length: 999 }, () => randomUUID()), ids.Monstera]),
      ["Monstera"],
    ],
    ["not in", (q) => q.not("display_name", "in", "(Fern,Monstera)"), ["Cactus (desert), spiky"]],
    [
      "or with a nested and",
      (q) => q.or("display_name.eq.Monstera,and(vitality_score.gt.10,vitality_score.lt.50)"),
      ["Cactus (desert), spiky", "Monstera"],
    ],
    [
      "or with a quoted value",
      (q) => q.or('display_name.eq."Cactus (desert), spiky",display_name.eq.Fern'),
      ["Cactus (desert), spiky", "Fern"],
    ],
    [
      "not.or",
      (q) => q.not("display_name", "eq", "Fern").or("vitality_score.is.null,vitality_score.lt.30"),
      ["Cactus (desert), spiky", "Monstera"],
    ],
    ["contains on an array", (q) => q.contains("tags", ["a"]), ["Fern"]],
    ["overlaps on an array", (q) => q.overlaps("tags", ["b"]), ["Fern", "Monstera"]],
    ["contains on jsonb", (q) => q.contains("dna", { light: "bright" }), ["Fern"]],
    [
      "match",
      (q) =>
        q.match({
          display_name: "Fern",
          image_url: "https://example.com/fern.jpg",
        }),
      ["Fern"],
    ],
    [
      "eq with blanks and a plus",
      (q) => q.in("display_name", ["Cactus (desert), spiky", "a+b"]),
      ["Cactus (desert), spiky"],
    ],
  ];
  for (const [name, narrow, expected] of cases) {
    test(name, async () => {
      const { data, error } = await narrow(
        users.ada.client.from("specimens_v4").select("display_name"),
      );
      assert.equal(error, null);
      assert.deepEqual(names(data), expected);
    });
  }
});

describe("order", () => {
  test("several columns with nulls first or last", async () => {
    const order = async (nullsFirst) => {
      const { data } = await users.ada.client
        .from("specimens_v4")
        .select("display_name")
        .order("vitality_score", { ascending: false, nullsFirst });
      return data.map((row) => row.display_name);
    };
    assert.deepEqual(await order(true), ["Monstera", "Fern", "Cactus (desert), spiky"]);
    assert.deepEqual(await order(false), ["Fern", "Cactus (desert), spiky", "Monstera"]);

    const { data } = await users.ada.client
      .from("specimens_v4")
      .select("display_name")
      .order("archived_at", { nullsFirst: false })
      .order("display_name", { ascending: false });
    assert.deepEqual(
      data.map((row) => row.display_name),
      ["Cactus (desert), spiky", "Monstera", "Fern"],
    );
  });
});

describe("ranges and counts", () => {
  test("a range with an exact count is partial content with Content-Range", async () => {
    const { data, count, status, error } = await users.ada.client
      .from("specimens_v4")
      .select("display_name", { count: "exact" })
      .order("display_name")
      .range(1, 2);
    assert.equal(error, null);
    assert.equal(status, 206);
    assert.equal(count, 3);
    assert.deepEqual(
      data.map((row) => row.display_name),
      ["Fern", "Monstera"],
    );

    const raw = await rest(backend, "specimens_v4?select=id&order=display_name&offset=1&limit=2", {
      token: users.ada.token,
      headers: { Prefer: "count=exact" },
    });
    assert.equal(raw.headers.get("content-range"), "1-2/3");
    const uncounted = await rest(backend, "specimens_v4?select=id&limit=2", {
      token: users.ada.token,
    });
    assert.equal(uncounted.status, 200);
    assert.equal(uncounted.headers.get("content-range"), "0-1/*");
  });

  test("a head request counts without rows; the Range header slices", async () => {
    const head = await users.ada.client
      .from("specimens_v4")
      .select("*", { count: "exact", head: true })
      .is("archived_at", null);
    assert.equal(head.error, null);
    assert.equal(head.count, 2);
    assert.equal(head.data, null);

    const ranged = await rest(backend, "specimens_v4?select=display_name&order=display_name", {
      token: users.ada.token,
      headers: { Range: "0-0", "Range-Unit": "items" },
    });
    assert.deepEqual(ranged.json, [{ display_name: "Cactus (desert), spiky" }]);
    assert.equal(ranged.headers.get("content-range"), "0-0/*");

    const past = await users.ada.client
      .from("specimens_v4")
      .select("id", { count: "exact" })
      .range(10, 19);
    assert.equal(past.status, 416);
    assert.equal(past.error.code, "PGRST103");
  });

  test("no response carries more than 1000 rows; ranges read the rest", async () => {
    const all = await users.ada.client.from("numbers").select("n", { count: "exact" }).order("n");
    assert.equal(all.error, null);
    assert.equal(all.data.length, 1000);
    assert.equal(all.count, 1500);
    assert.equal(all.status, 206);

    const asked = await users.ada.client.from("numbers").select("n").order("n").limit(5000);
    assert.equal(asked.data.length, 1000);

    const rest2 = await users.ada.client.from("numbers").select("n").order("n").range(1000, 1999);
    assert.equal(rest2.data.length, 500);
    assert.deepEqual([rest2.data[0].n, rest2.data.at(-1).n], [1001, 1500]);

    const raw = await rest(backend, "numbers?select=n", {
      token: users.ada.token,
      headers: { Prefer: "count=exact" },
    });
    assert.equal(raw.headers.get("content-range"), "0-999/1500");
  });
});

describe("single objects", () => {
  test("single() answers one object, or PGRST116 for none and for several", async () => {
    const one = await users.ada.client
      .from("specimens_v4")
      .select("display_name")
      .eq("id", ids.Fern)
      .single();
    assert.equal(one.error, null);
    assert.deepEqual(one.data, { display_name: "Fern" });

    const none = await users.ada.client
      .from("specimens_v4")
      .select("*")
      .eq("display_name", "Nothing")
      .single();
    assert.equal(none.status, 406);
    assert.equal(none.data, null);
    assert.deepEqual(none.error, {
      code: "PGRST116",
      details: "The result contains 0 rows",
      hint: null,
      message: "Cannot coerce the result to a single JSON object",
    });

    const several = await users.ada.client.from("specimens_v4").select("*").single();
    assert.equal(several.error.code, "PGRST116");
    assert.equal(several.error.details, "The result contains 3 rows");
  });

  test("maybeSingle() answers null for none and an error for several", async () => {
    const none = await users.ada.client
      .from("specimens_v4")
      .select("*")
      .eq("display_name", "Nothing")
      .maybeSingle();
    assert.equal(none.error, null);
    assert.equal(none.data, null);
    const one = await users.ada.client
      .from("specimens_v4")
      .select("display_name")
      .eq("id", ids.Fern)
      .maybeSingle();
    assert.deepEqual(one.data, { display_name: "Fern" });
    const several = await users.ada.client.from("specimens_v4").select("*").maybeSingle();
    assert.equal(several.error.code, "PGRST116");
  });

  test("a malformed uuid is 22P02, as PostgreSQL reports it", async () => {
    const { error, status } = await users.ada.client
      .from("specimen_shadow_v5")
      .select("*")
      .eq("id", "not-a-uuid")
      .single();
    assert.equal(status, 400);
    assert.equal(error.code, "22P02");
    assert.equal(error.message, 'invalid input syntax for type uuid: "not-a-uuid"');
  });

  test("a view reads like a table, under the row rules of its table", async () => {
    const own = await users.ada.client
      .from("specimen_shadow_v5")
      .select("display_name, vitality_score")
      .eq("id", ids.Fern)
      .single();
    assert.deepEqual(own.data, { display_name: "Fern", vitality_score: 80.5 });
    const other = await users.ada.client
      .from("specimen_shadow_v5")
      .select("*")
      .eq("id", ids.Orchid)
      .single();
    assert.equal(other.error.code, "PGRST116");
  });
});

describe("row rules", () => {
  test("a user sees only their own rows, even without a filter, and never another's by id", async () => {
    const ben = await users.ben.client.from("specimens_v4").select("display_name");
    assert.deepEqual(names(ben.data), ["Orchid"]);
    const byId = await users.ben.client.from("specimens_v4").select("*").eq("id", ids.Fern);
    assert.deepEqual(byId.data, []);
    const signals = await users.ben.client
      .from("notifications")
      .select("title, specimen:specimens_v4!notifications_specimen_id_fkey(display_name)");
    assert.deepEqual(signals.data, [
      { title: "Orchid is thirsty", specimen: { display_name: "Orchid" } },
    ]);
  });

  test("the anonymous key sees no user rows, but what is granted to everyone", async () => {
    const anonymous = backend.client();
    const plants = await anonymous.from("specimens_v4").select("*");
    assert.equal(plants.error, null);
    assert.deepEqual(plants.data, []);
    const numbers = await anonymous.from("numbers").select("n", { count: "exact", head: true });
    assert.equal(numbers.count, 1500);
  });
});

describe("errors", () => {
  test("unknown tables, columns and schemas, and a bad grammar", async () => {
    const table = await users.ada.client.from("no_such_table").select("*");
    assert.equal(table.status, 404);
    assert.equal(table.error.code, "PGRST205");
    assert.equal(
      table.error.message,
      "Could not find the table 'public.no_such_table' in the schema cache",
    );

    const column = await users.ada.client.from("specimens_v4").select("id, no_such_column");
    assert.equal(column.status, 400);
    assert.equal(column.error.code, "42703");
    assert.equal(column.error.message, "column specimens_v4.no_such_column does not exist");

    const schema = await backend
      .client({ db: { schema: "auth" } })
      .from("users")
      .select("*");
    assert.equal(schema.status, 406);
    assert.equal(schema.error.code, "PGRST106");

    const grammar = await rest(backend, "specimens_v4?display_name=equals.Fern", {
      token: users.ada.token,
    });
    assert.equal(grammar.status, 400);
    assert.equal(grammar.json.code, "PGRST100");

    const relation = await users.ada.client.from("specimens_v4").select("id, numbers(*)");
    assert.equal(relation.status, 400);
    assert.equal(relation.error.code, "PGRST200");
  });

  test("a table made after the start is found at once", async () => {
    await backend.sql(`create table public.made_later (id int primary key, label text);
                       insert into public.made_later values (1, 'late');
                       grant select on public.made_later to authenticated`);
    const { data, error } = await users.ada.client.from("made_later").select("label");
    assert.equal(error, null);
    assert.deepEqual(data, [{ label: "late" }]);
    await backend.sql("alter table public.made_later add column extra text default 'x'");
    const widened = await users.ada.client.from("made_later").select("extra");
    assert.deepEqual(widened.data, [{ extra: "x" }]);
  });
});
