// Embedded resources named every way the client's own server allows: by table, by foreign-key
// constraint, by foreign-key column (with or without an alias); a key from a table to itself;
// many-to-many through a join table; views and a function returning a view's rows; spread
// to-one embeds; an empty embed that only filters; and the refusals for an ambiguous or duplicated embed.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`
    create table public.gardens (id integer primary key, name text not null);
    create table public.beds (
      id integer primary key,
      name text not null,
      garden_id integer constraint beds_garden_fkey references public.gardens(id),
      neighbour_id integer references public.beds(id)
    );
    create table public.seeds (id integer primary key, name text not null);
    create table public.sowings (
      bed_id integer references public.beds(id),
      seed_id integer references public.seeds(id),
      sown date not null,
      primary key (bed_id, seed_id)
    );
    create view public.bed_list as select name as title, garden_id from public.beds;
    create view public.garden_list as select id, name from public.gardens;
    create function public.beds_in(p_garden integer) returns setof public.bed_list
      language sql stable as 'select * from public.bed_list where garden_id = p_garden order by title';
    insert into public.gardens values (1, 'North'), (2, 'South');
    insert into public.beds values (1, 'Herbs', 1, null), (2, 'Roses', 1, 1), (3, 'Beans', 2, 2);
    insert into public.seeds values (1, 'Basil'), (2, 'Rose'), (3, 'Bean');
    insert into public.sowings values
      (1, 1, '2024-04-01'), (2, 2, '2024-04-02'), (3, 3, '2024-05-01'), (1, 3, '2024-05-02');
    do $$
    declare t text;
    begin
      foreach t in array array['gardens', 'beds', 'seeds', 'sowings'] loop
        execute format('alter table public.%I enable row level security', t);
        execute format('create policy everyone on public.%I for select to anon, authenticated using (true)', t);
      end loop;
    end $$;`);
});

after(async () => {
  await backend?.stop();
});

const from = (table) => users.ada.client.from(table);

describe("embed targets", () => {
  const cases = [
    [
      "a foreign-key constraint names a to-one embed",
      () => from("sowings").select("sown, sowings_seed_id_fkey(name)").eq("bed_id", 2),
      [{ sown: "2024-04-02", sowings_seed_id_fkey: { name: "Rose" } }],
    ],
    [
      "a foreign-key constraint names a to-many embed from the other side",
      () => from("seeds").select("name, sowings_seed_id_fkey(sown)").eq("id", 2),
      [{ name: "Rose", sowings_seed_id_fkey: [{ sown: "2024-04-02" }] }],
    ],
    [
      "a foreign-key column names the row it points to",
      () => from("sowings").select("sown, seed_id(name)").eq("bed_id", 2),
      [{ sown: "2024-04-02", seed_id: { name: "Rose" } }],
    ],
    [
      "a foreign-key column with an alias",
      () => from("sowings").select("sown, seed:seed_id(name)").eq("bed_id", 2),
      [{ sown: "2024-04-02", seed: { name: "Rose" } }],
    ],
    [
      "a key to the same table, by its column",
      () => from("beds").select("name, neighbour:neighbour_id(name)").order("id"),
      [
        { name: "Herbs", neighbour: null },
        { name: "Roses", neighbour: { name: "Herbs" } },
        { name: "Beans", neighbour: { name: "Roses" } },
      ],
    ],
    [
      "many-to-many through the join table",
      () =>
        from("beds")
          .select("name, seeds(name)")
          .eq("id", 1)
          .order("name", { referencedTable: "seeds" }),
      [{ name: "Herbs", seeds: [{ name: "Basil" }, { name: "Bean" }] }],
    ],
    [
      "many-to-many named by the join table as hint, the other way",
      () =>
        from("seeds")
          .select("name, beds!sowings(name)")
          .eq("id", 3)
          .order("name", { referencedTable: "beds" }),
      [{ name: "Bean", beds: [{ name: "Beans" }, { name: "Herbs" }] }],
    ],
    [
      "a view embeds through its table's keys",
      () => from("bed_list").select("title, gardens(name)").eq("title", "Roses"),
      [{ title: "Roses", gardens: { name: "North" } }],
    ],
    [
      "a view is embedded through its table's keys",
      () => from("garden_list").select("name, beds(name)").eq("id", 2),
      [{ name: "South", beds: [{ name: "Beans" }] }],
    ],
    [
      "a view embeds a view",
      () => from("bed_list").select("title, garden_list(name)").eq("title", "Beans"),
      [{ title: "Beans", garden_list: { name: "South" } }],
    ],
    [
      "a spread to-one embed puts its columns in the row",
      () => from("beds").select("name, ...gardens(garden:name)").eq("id", 3),
      [{ name: "Beans", garden: "South" }],
    ],
    [
      "a spread of every column",
      () => from("sowings").select("sown, ...seeds(*)").eq("bed_id", 2),
      [{ sown: "2024-04-02", id: 2, name: "Rose" }],
    ],
    [
      "a spread !inner embed filters",
      () =>
        from("beds")
          .select("name, ...gardens!inner(garden:name)")
          .eq("gardens.name", "North")
          .order("id"),
      [
        { name: "Herbs", garden: "North" },
        { name: "Roses", garden: "North" },
      ],
    ],
    [
      "an empty embed filters without appearing",
      () => from("beds").select("name, gardens!inner()").eq("gardens.name", "South"),
      [{ name: "Beans" }],
    ],
  ];
  for (const [name, query, expected] of cases) {
    test(name, async () => {
      const { data, error } = await query();
      assert.equal(error, null);
      assert.deepEqual(data, expected);
    });
  }

  test("a function returning a view's rows embeds like the view", async () => {
    const { data, error } = await users.ada.client
      .rpc("beds_in", { p_garden: 1 })
      .select("title, gardens(name)");
    assert.equal(error, null);
    assert.deepEqual(data, [
      { title: "Herbs", gardens: { name: "North" } },
      { title: "Roses", gardens: { name: "North" } },
    ]);
  });
});

describe("refusals", () => {
  test("a key to the same table is one relationship each way, ambiguous by table name", async () => {
    const { error, status } = await from("beds").select("name, beds(name)");
    assert.equal(status, 300);
    assert.equal(error.code, "PGRST201");
    assert.equal(
      error.message,
      "Could not embed because more than one relationship was found for 'beds' and 'beds'",
    );
    assert.deepEqual(error.details, [
      {
        cardinality: "many-to-one",
        embedding: "beds with beds",
        relationship: "beds_neighbour_id_fkey using beds(neighbour_id) and beds(id)",
      },
      {
        cardinality: "one-to-many",
        embedding: "beds with beds",
        relationship: "beds_neighbour_id_fkey using beds(id) and beds(neighbour_id)",
      },
    ]);
    assert.equal(
      error.hint,
      "Try changing 'beds' to one of the following: 'beds!beds_neighbour_id_fkey', 'beds!beds_neighbour_id_fkey'. Find the desired relationship in the 'details' key.",
    );
  });

  test("a spread of a to-many embed is PGRST119", async () => {
    const { error, status } = await from("gardens").select("name, ...beds(name)");
    assert.equal(status, 400);
    assert.deepEqual(error, {
      code: "PGRST119",
      message: "A spread operation on 'beds' is not possible",
      details: "'gardens' and 'beds' do not form a many-to-one or one-to-one relationship",
      hint: null,
    });
  });

  test("the same embed name twice is 42712", async () => {
    const reply = await rest(backend, "beds?select=gardens(name),gardens(id)", {
      token: users.ada.token,
    });
    assert.equal(reply.status, 400);
    assert.equal(reply.json.code, "42712");
    const aliased = await from("beds").select("g:gardens(name), h:gardens(id)").eq("id", 1);
    assert.equal(aliased.error, null);
    assert.deepEqual(aliased.data, [{ g: { name: "North" }, h: { id: 1 } }]);
  });
});
