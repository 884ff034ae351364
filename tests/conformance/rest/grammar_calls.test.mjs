// Calling overloaded functions: the overload is the one whose argument names the call gives, a
// function with one unnamed argument takes a body of its type whole (chosen by Content-Type), and
// a call that fits none or several says so the way the client's own server words it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { startWithUsers } from "./support.mjs";

let backend;
let users;

before(async () => {
  ({ backend, users } = await startWithUsers());
  await backend.sql(`
    create function public.describe_plant(name text) returns text
      language sql immutable as $$ select 'named ' || name $$;
    create function public.describe_plant(name text, height integer) returns text
      language sql immutable as $$ select 'tall ' || name || ' ' || height $$;
    create function public.describe_plant(kind text, age numeric default 1) returns text
      language sql immutable as $$ select 'kind ' || kind || ' ' || age $$;
    create function public.measure(x integer) returns text language sql immutable as $$ select 'int' $$;
    create function public.measure(x text) returns text language sql immutable as $$ select 'text' $$;
    create function public.take_body(json) returns text
      language sql immutable as $$ select 'json ' || ($1 ->> 'a') $$;
    create function public.take_body(text) returns text
      language sql immutable as $$ select 'text ' || $1 $$;
    create function public.take_body(xml) returns text
      language sql immutable as $$ select 'xml ' || (xpath('/a/text()', $1))[1]::text $$;
    create function public.take_body(bytea) returns text
      language sql immutable as $$ select 'bytes ' || length($1) || ' ' || encode($1, 'hex') $$;`);
});

after(async () => {
  await backend?.stop();
});

// A POST to a function as it is sent, with a body of any type.
async function post(name, contentType, body) {
  const response = await fetch(`${backend.url}/rest/v1/rpc/${name}`, {
    method: "POST",
    headers: {
      apikey: backend.anonKey,
      Authorization: `Bearer ${users.ada.token}`,
      "Content-Type": contentType,
    },
    body,
  });
  return { status: response.status, json: await response.json() };
}

describe("overloads", () => {
  const cases = [
    ["one required name", { name: "Fern" }, {}, "named Fern"],
    ["two required names", { name: "Fern", height: 3 }, {}, "tall Fern 3"],
    ["a name with a default left out", { kind: "cactus" }, {}, "kind cactus 1"],
    ["a name with a default given", { kind: "cactus", age: 4 }, {}, "kind cactus 4"],
    ["the query string names them too", { name: "Fern", height: 2 }, { get: true }, "tall Fern 2"],
  ];
  for (const [name, args, options, expected] of cases) {
    test(name, async () => {
      const { data, error } = await users.ada.client.rpc("describe_plant", args, options);
      assert.equal(error, null);
      assert.equal(data, expected);
    });
  }

  test("overloads whose names tie are ambiguous, whatever the value's type", async () => {
    for (const x of [1, "one"]) {
      const { error, status } = await users.ada.client.rpc("measure", { x });
      assert.equal(status, 300);
      assert.deepEqual(error, {
        code: "PGRST203",
        message:
          "Could not choose the best candidate function between: public.measure(x => integer), public.measure(x => text)",
        details: null,
        hint: "Try renaming the parameters or the function itself in the database so function overloading can be resolved",
      });
    }
  });
});

describe("a single unnamed argument", () => {
  const cases = [
    ["application/json", JSON.stringify({ a: "leaf", b: 2 }), "json leaf"],
    ["application/json; charset=utf-8", JSON.stringify({ a: "stem" }), "json stem"],
    [
      "text/plain",
      "hello, \"plain\" 'text'; drop table x",
      "text hello, \"plain\" 'text'; drop table x",
    ],
    ["text/plain; charset=utf-8", "Grüße", "text Grüße"],
    ["text/xml", "<a>leaf</a>", "xml leaf"],
    ["application/octet-stream", new Uint8Array([0, 255, 10, 92, 120]), "bytes 5 00ff0a5c78"],
  ];
  for (const [contentType, body, expected] of cases) {
    test(`takes a ${contentType} body whole`, async () => {
      const reply = await post("take_body", contentType, body);
      assert.equal(reply.status, 200, JSON.stringify(reply.json));
      assert.equal(reply.json, expected);
    });
  }

  test("a malformed xml body is PostgreSQL's error", async () => {
    const reply = await post("take_body", "text/xml", "<a>");
    assert.equal(reply.status, 400);
    assert.equal(reply.json.code, "2200N");
  });
});

describe("no function fits", () => {
  const cases = [
    [
      "unknown argument names hint at the nearest overload",
      () => users.ada.client.rpc("describe_plant", { nam: "Fern" }),
      {
        message: "Could not find the function public.describe_plant(nam) in the schema cache",
        details:
          "Searched for the function public.describe_plant with parameters nam or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.",
        hint: "Perhaps you meant to call the function public.describe_plant(name)",
      },
    ],
    [
      "an unknown name hints at the nearest function",
      () => users.ada.client.rpc("describe_plants"),
      {
        message: "Could not find the function public.describe_plants() in the schema cache",
        details:
          "Searched for the function public.describe_plants without parameters or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.",
        hint: "Perhaps you meant to call the function public.describe_plant",
      },
    ],
    [
      "nothing alike is no hint",
      () => users.ada.client.rpc("qqqqqq"),
      {
        message: "Could not find the function public.qqqqqq() in the schema cache",
        details:
          "Searched for the function public.qqqqqq without parameters or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.",
        hint: null,
      },
    ],
    [
      "a text body looks for an unnamed text argument only",
      () => post("describe_plant", "text/plain", "Fern").then(({ json }) => ({ error: json })),
      {
        message: "Could not find the function public.describe_plant in the schema cache",
        details:
          "Searched for the function public.describe_plant with a single unnamed text parameter, but no matches were found in the schema cache.",
        hint: "Perhaps you meant to call the function public.describe_plant(name)",
      },
    ],
  ];
  for (const [name, call, expected] of cases) {
    test(name, async () => {
      const { error } = await call();
      assert.deepEqual(error, { code: "PGRST202", ...expected });
    });
  }
});
