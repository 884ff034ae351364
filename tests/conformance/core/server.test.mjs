import assert from "node:assert/strict";
import http from "node:http";
import { after, before, describe, test } from "node:test";

import { startBackend } from "../lib/backend.mjs";
import { request } from "./http.mjs";

const bodyLimit = 4096;
const headerLimit = 8192;
const allowedOrigin = "http://localhost:5173";

describe("the server", () => {
  let backend;
  before(async () => {
    backend = await startBackend({
      args: ["--max-body-bytes", String(bodyLimit), "--max-header-bytes", String(headerLimit)],
    });
  });
  after(async () => {
    await backend?.stop();
  });

  test("reports its health", async () => {
    const answer = await request(`${backend.url}/health`);
    assert.equal(answer.status, 200);
    assert.match(answer.headers["content-type"], /^application\/json/);
    assert.deepEqual(JSON.parse(answer.body), { status: "ok" });
    assert.ok(answer.headers["x-request-id"]);
  });

  test("answers preflights for the page origins and refuses others", async () => {
    const cases = [
      { origin: "fernholt-app://app", allowed: true },
      { origin: allowedOrigin, allowed: true },
      { origin: backend.url.replace(/:\d+$/, ":54321"), allowed: true },
      { origin: "http://evil.example", allowed: false },
      { origin: "http://localhost:5174", allowed: false },
    ];
    for (const { origin, allowed } of cases) {
      const answer = await request(`${backend.url}/rest/v1/care_logs`, {
        method: "OPTIONS",
        headers: {
          Origin: origin,
          "Access-Control-Request-Method": "PATCH",
          "Access-Control-Request-Headers":
            "apikey,authorization,content-type,prefer,range,x-client-info,x-supabase-api-version",
        },
      });
      if (allowed) {
        assert.equal(answer.status, 204, origin);
        assert.equal(answer.headers["access-control-allow-origin"], origin);
        assert.match(answer.headers["access-control-allow-methods"], /PATCH/);
        for (const sent of ["apikey", "authorization", "prefer", "range", "x-client-info"]) {
          assert.match(answer.headers["access-control-allow-headers"], new RegExp(sent), sent);
        }
      } else {
        assert.equal(answer.status, 403, origin);
        assert.equal(answer.headers["access-control-allow-origin"], undefined, origin);
      }
      assert.equal(answer.headers.vary, "Origin");
    }
  });

  test("lets allowed origins read replies and their counting headers", async () => {
    const allowed = await request(`${backend.url}/health`, { headers: { Origin: allowedOrigin } });
    assert.equal(allowed.headers["access-control-allow-origin"], allowedOrigin);
    for (const exposed of ["Content-Range", "X-Total-Count", "Content-Location"]) {
      assert.match(allowed.headers["access-control-expose-headers"], new RegExp(exposed));
    }
    const refused = await request(`${backend.url}/health`, {
      headers: { Origin: "http://evil.example" },
    });
    assert.equal(refused.status, 200);
    assert.equal(refused.headers["access-control-allow-origin"], undefined);
  });

  test("refuses an oversized head with 431 and an oversized body with 413", async () => {
    const head = await request(`${backend.url}/health`, {
      headers: { "X-Filler": "a".repeat(headerLimit) },
    });
    assert.equal(head.status, 431);
    const body = await request(`${backend.url}/rest/v1/care_logs`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Origin: allowedOrigin },
      body: JSON.stringify({ note: "b".repeat(bodyLimit) }),
    });
    assert.equal(body.status, 413);
    // The page must be able to read the refusal, or it would see only a failed request.
    assert.equal(body.headers["access-control-allow-origin"], allowedOrigin);
    const fine = await request(`${backend.url}/health`, {
      headers: { "X-Filler": "a".repeat(headerLimit / 2) },
    });
    assert.equal(fine.status, 200);
  });

  test("keeps connections alive between requests", async () => {
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
    try {
      const first = await request(`${backend.url}/health`, { agent });
      const second = await request(`${backend.url}/health`, { agent });
      assert.equal(first.status, 200);
      assert.equal(second.status, 200);
      assert.equal(first.reusedSocket, false);
      assert.equal(second.reusedSocket, true);
    } finally {
      agent.destroy();
    }
  });

  test("answers unknown addresses with 404 and wrong methods with 405", async () => {
    const cases = [
      { method: "GET", path: "/functions/v1/no-such-function", status: 404 },
      { method: "GET", path: "/assets/no-such-file.js", status: 404 },
      { method: "POST", path: "/health", status: 405 },
    ];
    for (const { method, path, status } of cases) {
      const answer = await request(`${backend.url}${path}`, { method });
      assert.equal(answer.status, status, `${method} ${path}`);
    }
  });

  test("serves the page, with its own routes falling back to the entry page", async () => {
    const entry = await request(`${backend.url}/`);
    assert.equal(entry.status, 200);
    assert.match(entry.headers["content-type"], /^text\/html/);
    const route = await request(`${backend.url}/sanctuary`);
    assert.equal(route.status, 200);
    assert.equal(route.body, entry.body);
  });

  test("keeps query strings, keys and tokens out of its log", async () => {
    const secret = "token_hash=do-not-log-this";
    await request(`${backend.url}/health?${secret}`, {
      headers: { apikey: backend.anonKey, Authorization: `Bearer ${backend.serviceRoleKey}` },
    });
    const log = backend.log();
    assert.match(log, / GET \/health 200 /);
    assert.ok(!log.includes("do-not-log-this"));
    assert.ok(!log.includes(backend.anonKey));
    assert.ok(!log.includes(backend.serviceRoleKey));
  });
});
