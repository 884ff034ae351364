// What the function suites share: a backend without e-mail confirmation, signed-up users each
// with a client holding their session, calls through the client's own function invocation, and
// direct POSTs for what the client does not expose (binary replies, missing headers).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createHmac } from "node:crypto";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

import { FunctionsHttpError } from "@supabase/supabase-js";

import { startBackend } from "../lib/backend.mjs";

export const password = "Fern-Leaf-2719";

let counter = 0;

export async function startWithUsers(names, args = []) {
  const backend = await startBackend({ args: ["--confirm-email=false", ...args] });
  const users = {};
  for (const name of names) users[name] = await signUp(backend, name);
  return { backend, users };
}

export async function signUp(backend, name) {
  counter += 1;
  const client = backend.client();
  const email = `${name}.${Date.now().toString(36)}.${counter}@example.com`;
  const { data, error } = await client.auth.signUp({ email, password });
  assert.equal(error, null);
  assert.ok(data.session, "sign-up without confirmation gives a session");
  return {
    client,
    email,
    id: data.user.id,
    token: data.session.access_token,
    refreshToken: data.session.refresh_token,
    sessionId: claimsOf(data.session.access_token).session_id,
  };
}

// A second session of the same account, as another device would open it.
export async function signInAgain(backend, user, userAgent = "Mozilla/5.0 (X11; Linux x86_64)") {
  const client = backend.client({ global: { headers: { "User-Agent": userAgent } } });
  const { data, error } = await client.auth.signInWithPassword({ email: user.email, password });
  assert.equal(error, null);
  return {
    client,
    token: data.session.access_token,
    refreshToken: data.session.refresh_token,
    sessionId: claimsOf(data.session.access_token).session_id,
  };
}

export function claimsOf(token) {
  return JSON.parse(Buffer.from(token.split(".")[1], "base64url").toString("utf8"));
}

// functions.invoke as the page calls it; an HTTP error comes back with its status and JSON body.
export async function invoke(client, name, body) {
  const { data, error } = await client.functions.invoke(name, { body });
  if (!error) return { status: 200, data };
  assert.ok(error instanceof FunctionsHttpError, `${name}: ${error}`);
  return { status: error.context.status, error: await error.context.json() };
}

// A POST exactly as given (headers, raw body), answering status, headers and the body's bytes.
export async function post(backend, name, { token, headers = {}, body = "{}" } = {}) {
  const response = await fetch(`${backend.url}/functions/v1/${name}`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
      ...headers,
    },
    body,
  });
  const bytes = Buffer.from(await response.arrayBuffer());
  let json = null;
  try {
    json = JSON.parse(bytes.toString("utf8"));
  } catch {
    json = null;
  }
  return { status: response.status, headers: response.headers, bytes, json };
}

// A small JPEG-looking payload: the functions check the JPEG start, the storage keeps bytes.
export function jpeg(label, size = 0) {
  const head = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00]);
  return Buffer.concat([head, Buffer.from(label), Buffer.alloc(size)]);
}

export function dataAddress(bytes) {
  return `data:image/jpeg;base64,${bytes.toString("base64")}`;
}

// The token of an unsubscribe link as the backend's mailer makes it: the account id and an
// HMAC of it under a key derived from the backend's secret.
export async function unsubscribeToken(backend, userId) {
  const secret = (await readFile(join(backend.dataDir, "secrets", "jwt-secret"), "utf8")).trim();
  const key = createHmac("sha256", secret).update("fernholt unsubscribe link").digest();
  return `${userId}.${createHmac("sha256", key).update(userId).digest("base64url")}`;
}

// Unpacks a zip archive with the system's unzip and answers {name: Buffer} for every file.
export async function unzipped(bytes) {
  const folder = await mkdtemp(join(tmpdir(), "fh-export-"));
  try {
    const archive = join(folder, "export.zip");
    await writeFile(archive, bytes);
    const run = promisify(execFile);
    await run("unzip", ["-tq", archive]);
    const { stdout } = await run("unzip", ["-Z1", archive], { maxBuffer: 64 * 1024 * 1024 });
    const names = stdout.split("\n").filter((line) => line !== "");
    const files = {};
    for (const name of names) {
      const { stdout: content } = await run("unzip", ["-p", archive, name], {
        encoding: "buffer",
        maxBuffer: 64 * 1024 * 1024,
      });
      files[name] = content;
    }
    return files;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
