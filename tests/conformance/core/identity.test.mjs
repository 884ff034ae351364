// Who is calling, as every endpoint group tells its own client: each credential a client may send
// (none, the two keys, a user's token, and the ways a token goes wrong) against each group, with
// the status and the error fields that group's client reads.
import assert from "node:assert/strict";
import { createHmac } from "node:crypto";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import WebSocket from "ws";

import { startBackend } from "../lib/backend.mjs";

const password = "Fern-Leaf-2719";

let backend;
let user;
let secret;

before(async () => {
  backend = await startBackend({ args: ["--confirm-email=false"] });
  const { data, error } = await backend.client().auth.signUp({
    email: `identity.${Date.now().toString(36)}@example.com`,
    password,
  });
  assert.equal(error, null);
  user = { id: data.user.id, token: data.session.access_token };
  secret = (await readFile(join(backend.dataDir, "secrets", "jwt-secret"), "utf8")).trim();
});

after(async () => {
  await backend?.stop();
});

// A token signed with the installation's secret, for claims no sign-in gives.
function signed(claims) {
  const encode = (value) => Buffer.from(JSON.stringify(value)).toString("base64url");
  const body = `${encode({ alg: "HS256", typ: "JWT" })}.${encode(claims)}`;
  return `${body}.${createHmac("sha256", secret).update(body).digest("base64url")}`;
}

const inAMinute = () => Math.floor(Date.now() / 1000) + 60;
const session = "4d6f3a52-6f0a-4f34-9a8b-3c1f7a4e0b11";

// What each group answers, reduced to what its client reads.
async function answerOf(path, init) {
  const answer = await fetch(`${backend.url}${path}`, init);
  const body = await answer.json().catch(() => null);
  return { status: answer.status, body };
}

const groups = {
  async rest(headers) {
    const { status, body } = await answerOf("/rest/v1/soil_types?select=id&limit=1", { headers });
    return status < 300 ? { status } : { status, code: body.code, message: body.message };
  },
  async storage(headers) {
    const { status, body } = await answerOf("/storage/v1/bucket", { headers });
    return status < 300 ? { status } : { status, ...body };
  },
  async functions(headers) {
    const { status, body } = await answerOf("/functions/v1/list-sessions", {
      method: "POST",
      headers: { ...headers, "content-type": "application/json" },
      body: "{}",
    });
    return status < 300 ? { status } : { status, ...body };
  },
  async auth(headers) {
    const { status, body } = await answerOf("/auth/v1/user", {
      headers: { ...headers, "x-supabase-api-version": "2024-01-01" },
    });
    return status < 300 ? { status } : { status, code: body.code, msg: body.msg };
  },
};

// The socket's own key (the apikey parameter): open, or refused with a status and text.
function socketWith(apikey) {
  const address = new URL("/realtime/v1/websocket", backend.url.replace(/^http/, "ws"));
  address.searchParams.set("vsn", "2.0.0");
  if (apikey !== undefined) address.searchParams.set("apikey", apikey);
  const socket = new WebSocket(address);
  const frames = [];
  const waiting = [];
  socket.on("message", (data) => {
    frames.push(JSON.parse(data.toString()));
    waiting.shift()?.();
  });
  socket.on("error", () => {});
  const opened = new Promise((resolve) => {
    socket.on("open", () => resolve({ open: true }));
    socket.on("unexpected-response", (request, response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        resolve({
          status: response.statusCode,
          message: JSON.parse(Buffer.concat(chunks).toString("utf8")).message,
        }),
      );
    });
  });
  return {
    opened,
    send: (frame) => socket.send(JSON.stringify(frame)),
    async next() {
      while (frames.length === 0) await new Promise((resolve) => waiting.push(resolve));
      return frames.shift();
    },
    close: () => socket.close(),
  };
}

// A join on a socket opened with the anonymous key, naming the token as its access_token.
async function joinWith(token) {
  const socket = socketWith(backend.anonKey);
  assert.deepEqual(await socket.opened, { open: true });
  socket.send(["1", "1", "realtime:identity", "phx_join", { access_token: token, config: {} }]);
  const reply = await socket.next();
  socket.close();
  return reply[4].status === "ok" ? { status: "ok" } : reply[4];
}

const missingBearer = {
  functions: { status: 401, error: "Missing authorization header" },
  auth: {
    status: 401,
    code: "no_authorization",
    msg: "This endpoint requires a valid Bearer token",
  },
};
const notAUser = {
  functions: { status: 401, error: "Unauthorized" },
  auth: {
    status: 403,
    code: "bad_jwt",
    msg: "invalid JWT: unable to parse or verify signature, the token is not a signed-in user's",
  },
};
const open = { socket: { open: true }, join: { status: "ok" } };
// The reference lists are for signed-in users: the anonymous role gets PostgREST's 401 for a
// privilege, which tells it apart from the roles that read them.
const readAsAnon = {
  status: 401,
  code: "42501",
  message: "permission denied for table soil_types",
};

// Header rows name the Authorization value; token rows also go to realtime as the socket's key
// and as a join's access_token.
const credentials = [
  {
    name: "no credential at all",
    headers: () => ({}),
    rest: readAsAnon,
    storage: { status: 200 },
    ...missingBearer,
    socket: { status: 401, message: "No API key found in request" },
  },
  {
    name: "another scheme",
    headers: () => ({ Authorization: "Basic YTpi" }),
    rest: {
      status: 401,
      code: "PGRST301",
      message: "Authorization header is not a bearer token",
    },
    storage: {
      status: 401,
      statusCode: "401",
      error: "InvalidJWT",
      message: "Authorization header is not a bearer token",
    },
    ...missingBearer,
  },
  {
    name: "the anonymous key",
    token: () => backend.anonKey,
    rest: readAsAnon,
    storage: { status: 200 },
    ...notAUser,
    ...open,
  },
  {
    name: "the service-role key",
    token: () => backend.serviceRoleKey,
    rest: { status: 200 },
    storage: { status: 200 },
    ...notAUser,
    ...open,
  },
  {
    name: "a signed-in user's token",
    token: () => user.token,
    rest: { status: 200 },
    storage: { status: 200 },
    functions: { status: 200 },
    auth: { status: 200 },
    ...open,
  },
  {
    name: "a token signed for the anon role",
    token: () => signed({ role: "anon", exp: inAMinute() }),
    rest: readAsAnon,
    storage: { status: 200 },
    ...notAUser,
    ...open,
  },
  {
    name: "text that is no token",
    token: () => "x.y.z",
    rest: { status: 401, code: "PGRST301", message: "invalid JWT" },
    storage: { status: 401, statusCode: "401", error: "InvalidJWT", message: "invalid JWT" },
    functions: { status: 401, error: "Invalid JWT" },
    auth: {
      status: 403,
      code: "bad_jwt",
      msg: "invalid JWT: unable to parse or verify signature, invalid JWT",
    },
    socket: { status: 401, message: "Invalid token" },
    join: { status: "error", response: { reason: "Invalid token" } },
  },
  {
    name: "a forged signature",
    token: () => `${user.token.split(".").slice(0, 2).join(".")}.${"A".repeat(43)}`,
    rest: { status: 401, code: "PGRST301", message: "invalid JWT" },
    storage: { status: 401, statusCode: "401", error: "InvalidJWT", message: "invalid JWT" },
    functions: { status: 401, error: "Invalid JWT" },
    auth: {
      status: 403,
      code: "bad_jwt",
      msg: "invalid JWT: unable to parse or verify signature, invalid JWT",
    },
    socket: { status: 401, message: "Invalid token" },
    join: { status: "error", response: { reason: "Invalid token" } },
  },
  {
    name: "an expired user token",
    token: () =>
      signed({ sub: user.id, role: "authenticated", session_id: session, exp: 1_000_000_000 }),
    rest: { status: 401, code: "PGRST303", message: "JWT expired" },
    storage: { status: 401, statusCode: "401", error: "InvalidJWT", message: "JWT expired" },
    functions: { status: 401, error: "JWT expired" },
    auth: {
      status: 403,
      code: "bad_jwt",
      msg: "invalid JWT: unable to parse or verify signature, JWT expired",
    },
    socket: { status: 401, message: "Token has expired" },
    join: { status: "error", response: { reason: "Token has expired" } },
  },
  {
    name: "a token without a role",
    token: () => signed({ sub: user.id, session_id: session, exp: inAMinute() }),
    rest: { status: 401, code: "PGRST301", message: "JWT has no role" },
    storage: { status: 401, statusCode: "401", error: "InvalidJWT", message: "JWT has no role" },
    functions: { status: 401, error: "Invalid JWT" },
    auth: notAUser.auth,
    socket: { status: 401, message: "Invalid token" },
    join: { status: "error", response: { reason: "Invalid token" } },
  },
  {
    name: "a token for a role outside the request roles",
    token: () => signed({ role: "postgres", exp: inAMinute() }),
    rest: { status: 401, code: "PGRST301", message: "JWT role may not make requests" },
    storage: {
      status: 401,
      statusCode: "401",
      error: "InvalidJWT",
      message: "JWT role may not make requests",
    },
    functions: { status: 401, error: "Invalid JWT" },
    auth: notAUser.auth,
    socket: { status: 401, message: "Invalid token" },
    join: { status: "error", response: { reason: "Invalid token" } },
  },
  {
    name: "a user token without its session",
    token: () => signed({ sub: user.id, role: "authenticated", exp: inAMinute() }),
    rest: { status: 200 },
    storage: { status: 200 },
    functions: { status: 401, error: "Invalid JWT" },
    auth: notAUser.auth,
    ...open,
  },
];

describe("who is calling", () => {
  for (const credential of credentials) {
    const headersOf = () =>
      credential.headers?.() ?? { Authorization: `Bearer ${credential.token()}` };
    for (const group of Object.keys(groups)) {
      test(`${group} with ${credential.name}`, async () => {
        assert.deepEqual(await groups[group](headersOf()), credential[group]);
      });
    }
    if (credential.socket) {
      test(`a realtime socket keyed with ${credential.name}`, async () => {
        const socket = socketWith(credential.token?.());
        const opened = await socket.opened;
        socket.close();
        assert.deepEqual(opened, credential.socket);
      });
    }
    if (credential.join) {
      test(`a realtime join with ${credential.name}`, async () => {
        assert.deepEqual(await joinWith(credential.token()), credential.join);
      });
    }
  }
});
