// The function host: who may call (401s with a JSON error), unknown names, methods, bodies and
// browser preflights, through the official client and as raw requests.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { invoke, post, signInAgain, startWithUsers } from "./support.mjs";

let backend;
let ada;

before(async () => {
  ({
    backend,
    users: { ada },
  } = await startWithUsers(["ada"]));
});

after(async () => {
  await backend?.stop();
});

describe("who may call", () => {
  const forged = () => {
    const [header, payload] = ada.token.split(".");
    return `${header}.${payload}.${"A".repeat(43)}`;
  };
  const cases = [
    { name: "no authorization at all", headers: {}, error: "Missing authorization header" },
    {
      name: "another scheme",
      headers: { Authorization: "Basic YTpi" },
      error: "Missing authorization header",
    },
    {
      name: "a token that is no token",
      headers: { Authorization: "Bearer x.y.z" },
      error: "Invalid JWT",
    },
    {
      name: "a forged signature",
      headers: () => ({ Authorization: `Bearer ${forged()}` }),
      error: "Invalid JWT",
    },
    {
      name: "the anonymous key",
      headers: () => ({ Authorization: `Bearer ${backend.anonKey}` }),
      error: "Unauthorized",
    },
    {
      name: "the service-role key",
      headers: () => ({ Authorization: `Bearer ${backend.serviceRoleKey}` }),
      error: "Unauthorized",
    },
  ];
  for (const { name, headers, error } of cases) {
    test(`${name} gets 401 with a JSON error`, async () => {
      const answer = await post(backend, "list-sessions", {
        headers: typeof headers === "function" ? headers() : headers,
      });
      assert.equal(answer.status, 401);
      assert.match(answer.headers.get("content-type"), /^application\/json/);
      assert.deepEqual(answer.json, { error });
    });
  }

  test("the client without a session is refused the same way", async () => {
    const answer = await invoke(backend.client(), "list-sessions", {});
    assert.equal(answer.status, 401);
    assert.deepEqual(answer.error, { error: "Unauthorized" });
  });

  test("an access token of a session that has ended is refused", async () => {
    const second = await signInAgain(backend, ada);
    const signedOut = await second.client.auth.signOut({ scope: "local" });
    assert.equal(signedOut.error, null);
    const answer = await post(backend, "list-sessions", { token: second.token });
    assert.equal(answer.status, 401);
    assert.deepEqual(answer.json, { error: "Session not found" });
  });
});

describe("what is called", () => {
  test("an unknown function is 404 with a JSON error, whoever asks", async () => {
    for (const token of [ada.token, undefined]) {
      const answer = await post(backend, "no-such-function", { token });
      assert.equal(answer.status, 404);
      assert.deepEqual(answer.json, { error: "Function not found" });
    }
  });

  test("a function runs for POST only", async () => {
    const answer = await fetch(`${backend.url}/functions/v1/list-sessions`, {
      headers: { Authorization: `Bearer ${ada.token}` },
    });
    assert.ok(answer.status >= 400, `status ${answer.status}`);
    assert.ok(!(await answer.text()).includes(ada.sessionId));
  });

  const bodies = [
    { name: "not JSON", body: "{nope", error: "The body is not valid JSON" },
    { name: "a JSON list", body: "[]", error: "The body must be a JSON object" },
  ];
  for (const { name, body, error } of bodies) {
    test(`a body that is ${name} is 400`, async () => {
      const answer = await post(backend, "list-sessions", { token: ada.token, body });
      assert.equal(answer.status, 400);
      assert.deepEqual(answer.json, { error });
    });
  }

  test("an empty body counts as {}", async () => {
    const answer = await post(backend, "list-sessions", { token: ada.token, body: "" });
    assert.equal(answer.status, 200);
    assert.ok(Array.isArray(answer.json.sessions));
  });
});

test("a page on an allowed origin may call functions from a browser", async () => {
  const origin = "http://localhost:5173";
  const preflight = await fetch(`${backend.url}/functions/v1/list-sessions`, {
    method: "OPTIONS",
    headers: {
      Origin: origin,
      "Access-Control-Request-Method": "POST",
      "Access-Control-Request-Headers": "authorization, content-type, x-client-info, apikey",
    },
  });
  assert.ok(preflight.status === 200 || preflight.status === 204, `status ${preflight.status}`);
  const answer = await post(backend, "list-sessions", {
    token: ada.token,
    headers: { Origin: origin },
  });
  assert.equal(answer.status, 200);
  assert.equal(answer.headers.get("access-control-allow-origin"), origin);
});
