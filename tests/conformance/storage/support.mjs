// What the storage suites share: a backend with a small object limit (so the over-size case stays
// quick), two signed-in users with their own clients, and requests sent exactly as written
// (fetch would tidy "..", "//" and escapes away before they reach the backend).
import assert from "node:assert/strict";
import http from "node:http";

import { startBackend } from "../lib/backend.mjs";

export const password = "Fern-Leaf-2719";
export const objectLimit = 64 * 1024;

export async function startWithUsers(names = ["ada", "ben"]) {
  const backend = await startBackend({
    args: ["--confirm-email=false", `--storage-max-object-bytes=${objectLimit}`],
  });
  const users = {};
  for (const name of names) {
    users[name] = await signUp(backend, name);
  }
  return { backend, users };
}

export async function signUp(backend, name) {
  const client = backend.client();
  const email = `${name}.${Date.now().toString(36)}@example.com`;
  const { data, error } = await client.auth.signUp({ email, password });
  assert.equal(error, null);
  assert.ok(data.session, "sign-up without confirmation gives a session");
  return { client, id: data.user.id, email, token: data.session.access_token };
}

// One request with the path sent byte for byte as given.
export function rawRequest(backend, path, { method = "GET", headers = {}, body } = {}) {
  const { hostname, port } = new URL(backend.url);
  return new Promise((resolveAnswer, rejectAnswer) => {
    const outgoing = http.request({ hostname, port, path, method, headers }, (incoming) => {
      const chunks = [];
      incoming.on("data", (chunk) => chunks.push(chunk));
      incoming.on("end", () => {
        const text = Buffer.concat(chunks).toString("utf8");
        let json = null;
        try {
          json = JSON.parse(text);
        } catch {
          json = null;
        }
        resolveAnswer({ status: incoming.statusCode, headers: incoming.headers, text, json });
      });
    });
    outgoing.on("error", rejectAnswer);
    if (body !== undefined) outgoing.write(body);
    outgoing.end();
  });
}

export function bytesOf(blob) {
  return blob.arrayBuffer().then((buffer) => Buffer.from(buffer));
}
