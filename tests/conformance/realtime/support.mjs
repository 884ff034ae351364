// What the realtime suites share: a published table with row rules, two signed-in users, and
// helpers that wait for what a channel receives. Waiting is bounded by the test runner's
// timeout, never asserted on: absence is shown by a later row arriving first.
import assert from "node:assert/strict";
import { createHmac } from "node:crypto";
import { readFile } from "node:fs/promises";
import { join } from "node:path";

import WebSocket from "ws";

import { startBackend } from "../lib/backend.mjs";

// Rows a user may read: their own, unless hidden. Published for realtime by the same command an
// operator would use.
export const notesSql = `
create table public.notes (
  id bigint generated always as identity primary key,
  user_id uuid not null,
  kind text not null default 'water',
  body text not null default '',
  hidden boolean not null default false
);
alter table public.notes enable row level security;
create policy own_visible on public.notes for select to authenticated
  using (user_id = auth.uid() and not hidden);
grant select on public.notes to anon, authenticated;
alter publication supabase_realtime add table public.notes;
`;

export const password = "Fern-Leaf-2719";

export async function signUp(backend, name) {
  const client = backend.client();
  const email = `${name}.${Date.now().toString(36)}@example.com`;
  const { data, error } = await client.auth.signUp({ email, password });
  assert.equal(error, null);
  return { client, email, id: data.user.id, token: data.session.access_token };
}

export async function startWithUsers(options = {}) {
  const backend = await startBackend({
    ...options,
    args: ["--confirm-email=false", ...(options.args ?? [])],
  });
  await backend.sql(notesSql);
  const users = { ada: await signUp(backend, "ada"), ben: await signUp(backend, "ben") };
  return { backend, users };
}

// Subscribes a channel to row changes and resolves once the server confirmed the join. Every
// change received lands in `received` (the client's payloads); `next()` waits for the next one.
export function watch(client, topic, bindings, { vsn } = {}) {
  const received = [];
  const waiting = [];
  let channel = client.channel(topic);
  for (const binding of bindings) {
    channel = channel.on("postgres_changes", binding, (payload) => {
      received.push(payload);
      waiting.shift()?.();
    });
  }
  const watcher = {
    channel,
    received,
    vsn,
    async next() {
      while (received.length === 0) await new Promise((resolve) => waiting.push(resolve));
      return received.shift();
    },
  };
  watcher.subscribed = new Promise((resolve, reject) => {
    channel.subscribe((status, error) => {
      if (status === "SUBSCRIBED") resolve(watcher);
      else if (status === "CHANNEL_ERROR" || status === "TIMED_OUT") {
        reject(Object.assign(new Error(`${status}: ${error?.message}`), { status, error }));
      }
    });
  });
  return watcher;
}

// A client signed in as the user, its realtime connection carrying the user's token.
export async function signedInClient(backend, user, options = {}) {
  const client = backend.client(options);
  const { error } = await client.auth.signInWithPassword({ email: user.email, password });
  assert.equal(error, null);
  await client.realtime.setAuth((await client.auth.getSession()).data.session.access_token);
  return client;
}

// A token signed with the installation's secret, for claims no sign-in gives (an expired one).
export async function signedToken(backend, claims) {
  const secret = (await readFile(join(backend.dataDir, "secrets", "jwt-secret"), "utf8")).trim();
  const encode = (value) => Buffer.from(JSON.stringify(value)).toString("base64url");
  const body = `${encode({ alg: "HS256", typ: "JWT" })}.${encode(claims)}`;
  return `${body}.${createHmac("sha256", secret).update(body).digest("base64url")}`;
}

// A bare socket speaking the 2.0.0 frames, for what the client library does not expose.
export async function rawSocket(backend, query = { apikey: backend.anonKey, vsn: "2.0.0" }) {
  const address = new URL("/realtime/v1/websocket", backend.url.replace(/^http/, "ws"));
  for (const [name, value] of Object.entries(query)) address.searchParams.set(name, value);
  const socket = new WebSocket(address);
  const frames = [];
  const waiting = [];
  socket.on("message", (data) => {
    frames.push(JSON.parse(data.toString()));
    waiting.shift()?.();
  });
  const closed = new Promise((resolve) =>
    socket.on("close", (code, reason) => resolve({ code, reason: reason.toString() })),
  );
  const opened = await new Promise((resolve) => {
    socket.on("open", () => resolve({ ok: true }));
    socket.on("unexpected-response", (request, response) =>
      resolve({ ok: false, status: response.statusCode }),
    );
    socket.on("error", () => {});
  });
  return {
    opened,
    closed,
    send: (frame) => socket.send(JSON.stringify(frame)),
    async next() {
      while (frames.length === 0) await new Promise((resolve) => waiting.push(resolve));
      return frames.shift();
    },
    close: () => socket.close(),
  };
}
