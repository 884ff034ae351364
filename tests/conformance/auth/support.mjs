// Helpers shared by the auth suites: reading the outbox, walking the local identity page, and
// the page's own classification of auth errors, so that each error the backend returns is
// checked the way the page will read it.
import assert from "node:assert/strict";
import { after, before } from "node:test";

import { startBackend } from "../lib/backend.mjs";

// One backend for the suite of a file, started before its tests and stopped after them; at the
// end its log must not contain any of the secrets the tests collected.
export function suiteBackend(options = {}) {
  const suite = { backend: null, secrets: [goodPassword] };
  before(async () => {
    suite.backend = await startBackend(options);
  });
  after(async () => {
    if (!suite.backend) return;
    assertLogClean(suite.backend, suite.secrets);
    await suite.backend.stop();
  });
  return suite;
}

let counter = 0;

// A fresh address per test, so that tests of one suite never share an account.
export function freshEmail(label = "user") {
  counter += 1;
  return `${label}.${Date.now().toString(36)}.${counter}@example.com`;
}

// A password that the page's own rules accept (12 characters, every class).
export const goodPassword = "Fern-Leaf-2719";

export async function outbox(backend, to) {
  const query = to ? `?to=${encodeURIComponent(to)}` : "";
  const response = await fetch(`${backend.url}/auth/v1/outbox.json${query}`);
  assert.equal(response.status, 200);
  return response.json();
}

// The newest e-mail to the address and the confirmation link's parameters.
export async function latestLink(backend, to) {
  const [mail] = await outbox(backend, to);
  assert.ok(mail, `no e-mail to ${to}`);
  const link = new URL(mail.links[0].url);
  return {
    mail,
    link,
    tokenHash: link.searchParams.get("token_hash"),
    type: link.searchParams.get("type"),
  };
}

// A client whose storage the test can see (the PKCE verifier lives there between calls).
export function clientWithStorage(backend, flowType = "pkce") {
  const items = new Map();
  const storage = {
    getItem: (key) => items.get(key) ?? null,
    setItem: (key, value) => void items.set(key, value),
    removeItem: (key) => void items.delete(key),
  };
  const client = backend.client({
    auth: { flowType, storage, persistSession: true, autoRefreshToken: false },
  });
  return { client, items };
}

// Follows /authorize to the local identity page and answers its form; resolves to the
// redirect the page sends the browser to.
export async function answerIdentityPage(authorizeUrl, { email, name, decision = "continue" }) {
  const authorize = await fetch(authorizeUrl, {
    redirect: "manual",
    headers: { accept: "text/html" },
  });
  assert.equal(authorize.status, 302);
  const pageUrl = authorize.headers.get("location");
  const page = await fetch(pageUrl);
  assert.equal(page.status, 200);
  const html = await page.text();
  const state = /name="state" value="([^"]+)"/.exec(html)?.[1];
  assert.ok(state, "the identity page carries its flow state");
  const answer = await fetch(new URL("/auth/v1/local-identity", pageUrl), {
    method: "POST",
    body: new URLSearchParams({ state, email, name, decision }),
    redirect: "manual",
  });
  return { html, state, status: answer.status, location: answer.headers.get("location") };
}

// The page's authErrorKey, checked in the same order as the page does.
export function authErrorKey(error) {
  const message = String(error?.message ?? "").toLowerCase();
  const code = String(error?.code ?? "").toLowerCase();
  const status = Number(error?.status);
  if (code === "email_not_confirmed" || message.includes("email not confirmed")) {
    return "email_not_confirmed";
  }
  if (
    code === "invalid_credentials" ||
    message.includes("invalid login") ||
    message.includes("invalid credentials")
  ) {
    return "invalid_credentials";
  }
  if (code === "same_password" || message.includes("different from the old password")) {
    return "update_password_same";
  }
  if (
    code === "user_already_exists" ||
    message.includes("already registered") ||
    message.includes("already exists")
  ) {
    return "email_already_exists";
  }
  if (
    code === "weak_password" ||
    message.includes("password should") ||
    message.includes("weak password")
  ) {
    return "error_weak_password";
  }
  if (
    status === 429 ||
    code.includes("rate_limit") ||
    message.includes("rate limit") ||
    message.includes("too many")
  ) {
    return "error_rate_limited";
  }
  if (
    ["failed to fetch", "network request failed", "networkerror", "load failed"].some((m) =>
      message.includes(m),
    )
  ) {
    return "error_network";
  }
  if (message.includes("invalid")) return "invalid_credentials";
  return "error_unknown";
}

// Secrets must never reach the backend's log.
export function assertLogClean(backend, secrets) {
  const log = backend.log();
  for (const secret of secrets) {
    if (!secret) continue;
    assert.ok(!log.includes(secret), `the log contains a secret: ${secret.slice(0, 6)}…`);
  }
}
