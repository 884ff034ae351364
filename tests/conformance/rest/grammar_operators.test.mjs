// Filter operators through the official client: full-text search on tsvector, text and JSON
// columns with and without a configuration, the range operators, and operators applied to any or
// all elements of an array; at the top level, negated and inside logic trees.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { rest, startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`
    create table public.passages (
      id integer primary key,
      title text not null,
      body text not null,
      body_tsv tsvector generated always as (to_tsvector('english', body)) stored,
      notes jsonb,
      season int4range
    );
    alter table public.passages enable row level security;
    create policy everyone on public.passages for select to anon, authenticated using (true);
    insert into public.passages (id, title, body, notes, season) values
      (1, 'Fern', 'The ferns were growing quickly in the shade', '{"tip": "mist the leaves"}',
       '[1,4)'),
      (2, 'Cactus', 'A cactus grows slowly in bright sun', '{"tip": "water rarely"}', '[4,7)'),
      (3, 'Orchid', 'Orchids need bright indirect light and humidity', null, '[7,10)'),
      (4, 'Moss', 'Moss grows in the shade near water', '{"tip": "keep the leaf damp"}',
       '[10,13)')`);
});

after(async () => {
  await backend?.stop();
});

const cases = [
  // full-text search
  [
    "fts on a tsvector column",
    (q) => q.textSearch("body_tsv", "grow & shade", { config: "english" }),
    ["Fern", "Moss"],
  ],
  [
    "fts on a text column",
    (q) => q.textSearch("body", "grow & shade", { config: "english" }),
    ["Fern", "Moss"],
  ],
  [
    "the configuration decides the stemming",
    (q) => q.textSearch("body", "fern", { config: "simple" }),
    [],
  ],
  [
    "simple matches the word as written",
    (q) => q.textSearch("body", "ferns", { config: "simple" }),
    ["Fern"],
  ],
  [
    "plfts",
    (q) => q.textSearch("body", "bright", { type: "plain", config: "english" }),
    ["Cactus", "Orchid"],
  ],
  [
    "phfts keeps the words' order",
    (q) => q.textSearch("body", "bright sun", { type: "phrase", config: "english" }),
    ["Cactus"],
  ],
  [
    "phfts misses the words apart",
    (q) => q.textSearch("body", "sun bright", { type: "phrase", config: "english" }),
    [],
  ],
  [
    "wfts with an excluded word",
    (q) => q.textSearch("body", "shade -water", { type: "websearch", config: "english" }),
    ["Fern"],
  ],
  [
    "wfts on a tsvector column without a configuration",
    (q) => q.textSearch("body_tsv", "humid", { type: "websearch" }),
    ["Orchid"],
  ],
  [
    "fts on a jsonb column reads its string values",
    (q) => q.textSearch("notes", "leaves", { type: "plain", config: "english" }),
    ["Fern"],
  ],
  ["not.fts", (q) => q.not("body", "fts(english)", "shade"), ["Cactus", "Orchid"]],
  [
    "fts inside a logic tree",
    (q) => q.or("body.wfts(english).humidity,title.eq.Cactus"),
    ["Cactus", "Orchid"],
  ],
  // ranges
  ["sl: strictly left of", (q) => q.rangeLt("season", "[4,6)"), ["Fern"]],
  ["sr: strictly right of", (q) => q.rangeGt("season", "[4,6)"), ["Moss", "Orchid"]],
  [
    "nxl: does not extend to the left of",
    (q) => q.rangeGte("season", "[4,6)"),
    ["Cactus", "Moss", "Orchid"],
  ],
  ["nxr: does not extend to the right of", (q) => q.rangeLte("season", "[4,6)"), ["Fern"]],
  ["adj: adjacent to", (q) => q.rangeAdjacent("season", "[4,7)"), ["Fern", "Orchid"]],
  [
    "a range operator inside a logic tree",
    (q) => q.or('season.adj."[4,7)",id.eq.4'),
    ["Fern", "Moss", "Orchid"],
  ],
  // quantifiers
  ["like(any)", (q) => q.likeAnyOf("title", ["F*", "*ss"]), ["Fern", "Moss"]],
  ["like(all)", (q) => q.likeAllOf("title", ["*o*", "*s*"]), ["Moss"]],
  ["ilike(any)", (q) => q.ilikeAnyOf("title", ["f*", "o*"]), ["Fern", "Orchid"]],
  ["ilike(all)", (q) => q.ilikeAllOf("title", ["*C*", "*A*"]), ["Cactus"]],
  [
    "eq(any) compares with the column's type",
    (q) => q.filter("id", "eq(any)", "{1,3}"),
    ["Fern", "Orchid"],
  ],
  ["gt(all)", (q) => q.filter("id", "gt(all)", "{1,2}"), ["Moss", "Orchid"]],
  ["match(any)", (q) => q.filter("title", "match(any)", "{^F,^M}"), ["Fern", "Moss"]],
  ["not.like(any)", (q) => q.not("title", "like(any)", "{F*,M*}"), ["Cactus", "Orchid"]],
  [
    "quantifiers inside a logic tree",
    (q) => q.or("title.like(any).{F*,C*},id.eq(any).{4}"),
    ["Cactus", "Fern", "Moss"],
  ],
];

describe("operators", () => {
  for (const [name, narrow, expected] of cases) {
    test(name, async () => {
      const { data, error } = await narrow(users.ada.client.from("passages").select("title"));
      assert.equal(error, null);
      assert.deepEqual(data.map((row) => row.title).sort(), expected);
    });
  }

  test("values are data: an unknown configuration and a malformed query are PostgreSQL's errors", async () => {
    const refusals = [
      ["passages?body=fts(klingon).fern", 400, "42704", /text search configuration "klingon"/],
      ["passages?body=fts(english).fern%20%26", 400, "42601", /tsquery/],
      ["passages?id=eq(any).{1,x}", 400, "22P02", /invalid input syntax for type integer/],
      ["passages?id=neq(any).{1}", 400, "PGRST100", /failed to parse filter/],
      ["passages?title=like(some).{a}", 400, "PGRST100", /failed to parse filter/],
    ];
    for (const [path, status, code, message] of refusals) {
      const reply = await rest(backend, path, { token: users.ada.token });
      assert.equal(reply.status, status, `${path}: ${reply.text}`);
      assert.equal(reply.json.code, code, path);
      assert.match(reply.json.message, message, path);
    }
  });
});
