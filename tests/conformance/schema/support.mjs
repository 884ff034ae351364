// Helpers the schema suites share: a backend whose sign-up needs no confirmation, accounts
// signed in through the official client, and the page's own reading of a procedure error.
import assert from "node:assert/strict";

import { startBackend } from "../lib/backend.mjs";

export const password = "Fern-Leaf-2719";

export function startSchemaBackend(options = {}) {
  return startBackend({ ...options, args: ["--confirm-email=false", ...(options.args ?? [])] });
}

let counter = 0;

// Signs up a fresh account (the database makes its profile) and answers its signed-in client.
export async function signUp(backend, label, metadata) {
  counter += 1;
  const email = `${label.toLowerCase()}.${Date.now().toString(36)}.${counter}@example.com`;
  const client = backend.client();
  const { data, error } = await client.auth.signUp({
    email,
    password,
    ...(metadata ? { options: { data: metadata } } : {}),
  });
  assert.equal(error, null);
  assert.ok(data.session, "sign-up without confirmation gives a session");
  return { client, id: data.user.id, email };
}

// A specimen of `userId` made directly in the database, as the backend's own writers would.
export async function addSpecimen(backend, userId, fields = {}) {
  const [row] = await backend.sql(
    `insert into public.specimens_v4 (user_id, display_name, shadow_state, archived_at)
     values ($1, $2, coalesce($3::jsonb, '{}'), $4) returning id`,
    [
      userId,
      fields.display_name ?? "Fern",
      fields.shadow_state === undefined ? null : JSON.stringify(fields.shadow_state),
      fields.archived_at ?? null,
    ],
  );
  return row.id;
}

// The page's classification of an invite failure (by message fragment, case-insensitive).
export function classifyInviteError(error) {
  const message = String(error?.message ?? "").toLowerCase();
  if (message.includes("needs an end date")) return "needs-end-date";
  if (message.includes("already ended")) return "already-ended";
  if (message.includes("invalid sitter email")) return "invalid-email";
  return "unknown";
}

// A calendar day as YYYY-MM-DD, `days` after the UTC day of `moment`.
export function utcDay(moment, days = 0) {
  const shifted = new Date(moment.getTime() + days * 86_400_000);
  return shifted.toISOString().slice(0, 10);
}
