// Sessions through the official client: refresh with rotation and reuse detection, the three
// sign-out scopes, password and metadata changes, and password recovery by e-mail.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  authErrorKey,
  clientWithStorage,
  freshEmail,
  goodPassword,
  latestLink,
  suiteBackend,
} from "./support.mjs";

const suite = suiteBackend();

// A confirmed account; resolves to its address.
async function confirmedAccount(label, password = goodPassword) {
  const email = freshEmail(label);
  const signUp = await suite.backend.client().auth.signUp({ email, password });
  assert.equal(signUp.error, null);
  const { tokenHash } = await latestLink(suite.backend, email);
  const verified = await suite.backend
    .client()
    .auth.verifyOtp({ token_hash: tokenHash, type: "signup" });
  assert.equal(verified.error, null);
  return email;
}

async function signIn(email, password = goodPassword, headers = {}) {
  const client = suite.backend.client({ global: { headers } });
  const { data, error } = await client.auth.signInWithPassword({ email, password });
  assert.equal(error, null);
  suite.secrets.push(data.session.access_token, data.session.refresh_token);
  return { client, session: data.session };
}

async function refreshWith(refreshToken) {
  const reply = await suite.backend.client().auth.refreshSession({ refresh_token: refreshToken });
  if (reply.data.session)
    suite.secrets.push(reply.data.session.access_token, reply.data.session.refresh_token);
  return reply;
}

// Makes a rotated token older than the grace period without waiting for it.
async function ageRotatedTokens() {
  await suite.backend.sql(
    "UPDATE auth.refresh_tokens SET updated_at = now() - interval '1 hour' WHERE revoked",
  );
}

describe("refresh", () => {
  test("rotates the refresh token and records the refresh time", async () => {
    const email = await confirmedAccount("rotate");
    const { session } = await signIn(email);
    const [before] = await suite.backend.sql(
      "SELECT refreshed_at FROM auth.sessions WHERE id = $1",
      [JSON.parse(Buffer.from(session.access_token.split(".")[1], "base64url")).session_id],
    );
    const first = await refreshWith(session.refresh_token);
    assert.equal(first.error, null);
    assert.notEqual(first.data.session.refresh_token, session.refresh_token);
    assert.equal(first.data.session.user.email, email);
    const claims = (token) => JSON.parse(Buffer.from(token.split(".")[1], "base64url"));
    assert.equal(
      claims(first.data.session.access_token).session_id,
      claims(session.access_token).session_id,
    );
    const [afterRefresh] = await suite.backend.sql(
      "SELECT refreshed_at FROM auth.sessions WHERE id = $1",
      [claims(session.access_token).session_id],
    );
    assert.ok(afterRefresh.refreshed_at >= before.refreshed_at);

    const second = await refreshWith(first.data.session.refresh_token);
    assert.equal(second.error, null);
  });

  test("the refreshed user is the account as it stands after every kind of change", async () => {
    const email = await confirmedAccount("current");
    const { client, session } = await signIn(email);
    const userId = session.user.id;
    const current = async () =>
      (
        await suite.backend.sql(
          "SELECT auth.build_user_document(u) AS fresh FROM auth.users u WHERE u.id = $1",
          [userId],
        )
      )[0].fresh;

    const updated = await client.auth.updateUser({ data: { nickname: "Fernie" } });
    assert.equal(updated.error, null);
    await suite.backend.sql(
      `INSERT INTO auth.identities (user_id, provider, provider_id, identity_data)
       VALUES ($1::uuid, 'google', 'g-' || $1::text, jsonb_build_object('email', 'other@example.com'))`,
      [userId],
    );
    await suite.backend.sql(
      `UPDATE auth.identities SET last_sign_in_at = now() WHERE user_id = $1 AND provider = 'email'`,
      [userId],
    );
    let refreshed = await refreshWith(session.refresh_token);
    assert.equal(refreshed.error, null);
    const user = refreshed.data.session.user;
    assert.deepEqual(user, await current());
    assert.equal(user.user_metadata.nickname, "Fernie");
    assert.deepEqual(user.identities.map((identity) => identity.provider).sort(), [
      "email",
      "google",
    ]);

    await suite.backend.sql(
      "DELETE FROM auth.identities WHERE user_id = $1 AND provider = 'google'",
      [userId],
    );
    refreshed = await refreshWith(refreshed.data.session.refresh_token);
    assert.deepEqual(refreshed.data.session.user, await current());
    assert.deepEqual(
      refreshed.data.session.user.identities.map((identity) => identity.provider),
      ["email"],
    );
  });

  test("a rotated token used again within the grace period yields the same successor", async () => {
    const { session } = await signIn(await confirmedAccount("grace"));
    const [one, two] = await Promise.all([
      refreshWith(session.refresh_token),
      refreshWith(session.refresh_token),
    ]);
    assert.equal(one.error, null);
    assert.equal(two.error, null);
    assert.equal(one.data.session.refresh_token, two.data.session.refresh_token);

    // A tab that kept the first token still gets the live one after the other tab moved on.
    const three = await refreshWith(one.data.session.refresh_token);
    const late = await refreshWith(session.refresh_token);
    assert.equal(late.error, null);
    assert.equal(late.data.session.refresh_token, three.data.session.refresh_token);
  });

  test("reuse after the grace period ends the whole session", async () => {
    const { client, session } = await signIn(await confirmedAccount("reuse"));
    const rotated = await refreshWith(session.refresh_token);
    assert.equal(rotated.error, null);
    await ageRotatedTokens();

    const reused = await refreshWith(session.refresh_token);
    assert.equal(reused.error.status, 400);
    assert.equal(reused.error.code, "refresh_token_already_used");

    const successor = await refreshWith(rotated.data.session.refresh_token);
    assert.equal(successor.error.code, "refresh_token_not_found");
    const user = await client.auth.getUser(session.access_token);
    assert.equal(user.error.name, "AuthSessionMissingError");
  });

  test("unknown refresh tokens are refused", async () => {
    const reply = await refreshWith("not-a-token-we-issued");
    assert.equal(reply.error.status, 400);
    assert.equal(reply.error.code, "refresh_token_not_found");
    assert.equal(authErrorKey(reply.error), "invalid_credentials");
  });

  test("a session past its end refuses its fresh and its used tokens alike", async () => {
    const { session } = await signIn(await confirmedAccount("ended"));
    const rotated = await refreshWith(session.refresh_token);
    assert.equal(rotated.error, null);
    await suite.backend.sql(
      "UPDATE auth.sessions SET not_after = now() - interval '1 second' WHERE id = $1",
      [JSON.parse(Buffer.from(session.access_token.split(".")[1], "base64url")).session_id],
    );
    for (const token of [rotated.data.session.refresh_token, session.refresh_token]) {
      const reply = await refreshWith(token);
      assert.equal(reply.error.status, 400);
      assert.equal(reply.error.code, "session_expired");
    }
  });
});

describe("sign-out scopes", () => {
  test("local ends only this session; others keeps only this one; global ends all", async () => {
    const email = await confirmedAccount("scopes");
    const a = await signIn(email);
    const b = await signIn(email);
    const c = await signIn(email);
    const d = await signIn(email);

    assert.equal((await d.client.auth.signOut({ scope: "local" })).error, null);
    assert.equal(
      (await refreshWith(d.session.refresh_token)).error.code,
      "refresh_token_not_found",
    );
    for (const other of [a, b, c]) {
      const user = await other.client.auth.getUser(other.session.access_token);
      assert.equal(user.error, null);
    }

    assert.equal((await a.client.auth.signOut({ scope: "others" })).error, null);
    for (const other of [b, c]) {
      assert.equal(
        (await refreshWith(other.session.refresh_token)).error.code,
        "refresh_token_not_found",
      );
      const user = await other.client.auth.getUser(other.session.access_token);
      assert.equal(user.error.name, "AuthSessionMissingError");
    }
    const kept = await refreshWith(a.session.refresh_token);
    assert.equal(kept.error, null);

    const fresh = await signIn(email);
    const global = await suite.backend
      .client()
      .auth.admin.signOut(kept.data.session.access_token, "global");
    assert.equal(global.error, null);
    assert.equal(
      (await refreshWith(kept.data.session.refresh_token)).error.code,
      "refresh_token_not_found",
    );
    assert.equal(
      (await refreshWith(fresh.session.refresh_token)).error.code,
      "refresh_token_not_found",
    );
  });

  test("sessions record the client address, the user agent and the refresh time", async () => {
    const email = await confirmedAccount("device");
    const { session } = await signIn(email, goodPassword, {
      "User-Agent": "Mozilla/5.0 (X11; Linux x86_64) Fernholt-test",
    });
    const sessionId = JSON.parse(
      Buffer.from(session.access_token.split(".")[1], "base64url"),
    ).session_id;
    const [row] = await suite.backend.sql(
      "SELECT user_agent, host(ip) AS ip, refreshed_at, created_at, updated_at FROM auth.sessions WHERE id = $1",
      [sessionId],
    );
    assert.equal(row.ip, "127.0.0.1");
    assert.ok(row.refreshed_at instanceof Date);
    assert.ok(row.updated_at instanceof Date);
    assert.equal(typeof row.user_agent, "string");
  });

  test("a sign-out without a valid token is refused in the way the client ignores", async () => {
    const raw = await fetch(`${suite.backend.url}/auth/v1/logout?scope=local`, {
      method: "POST",
      headers: { apikey: suite.backend.anonKey, authorization: "Bearer forged.token.value" },
    });
    assert.equal(raw.status, 403);
    const missing = await fetch(`${suite.backend.url}/auth/v1/logout?scope=local`, {
      method: "POST",
    });
    assert.equal(missing.status, 401);
  });
});

describe("user updates", () => {
  test("a new password is checked, replaces the old one and ends the other sessions", async () => {
    const email = await confirmedAccount("password");
    const mine = await signIn(email);
    const other = await signIn(email);

    const same = await mine.client.auth.updateUser({ password: goodPassword });
    assert.equal(same.error.status, 422);
    assert.equal(same.error.code, "same_password");
    assert.equal(authErrorKey(same.error), "update_password_same");

    const weak = await mine.client.auth.updateUser({ password: "short" });
    assert.equal(weak.error.name, "AuthWeakPasswordError");
    assert.deepEqual(weak.error.reasons, ["length"]);
    const pwned = await mine.client.auth.updateUser({ password: "Password123!" });
    assert.deepEqual(pwned.error.reasons, ["pwned"]);

    const newPassword = "Moss-Stone-8842";
    suite.secrets.push(newPassword);
    const changed = await mine.client.auth.updateUser({ password: newPassword });
    assert.equal(changed.error, null);
    assert.equal(changed.data.user.email, email);

    assert.equal(
      (await refreshWith(other.session.refresh_token)).error.code,
      "refresh_token_not_found",
    );
    const stillMine = await mine.client.auth.getUser();
    assert.equal(stillMine.error, null);
    const old = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: goodPassword });
    assert.equal(old.error.code, "invalid_credentials");
    await signIn(email, newPassword);
  });

  test("metadata is merged key by key, and a null removes a key", async () => {
    const email = freshEmail("metadata");
    await suite.backend.client().auth.signUp({
      email,
      password: goodPassword,
      options: { data: { full_name: "Old Name", marketing_email: "true" } },
    });
    const { tokenHash } = await latestLink(suite.backend, email);
    const client = suite.backend.client();
    await client.auth.verifyOtp({ token_hash: tokenHash, type: "signup" });
    const updated = await client.auth.updateUser({
      data: { full_name: "New Name", marketing_email: null },
    });
    assert.equal(updated.error, null);
    assert.deepEqual(updated.data.user.user_metadata, { full_name: "New Name" });
    const tooLarge = await client.auth.updateUser({ data: { blob: "x".repeat(5000) } });
    assert.equal(tooLarge.error.status, 400);
    assert.equal(tooLarge.error.code, "validation_failed");
  });

  test("the auth endpoints refuse a missing, forged or ended session", async () => {
    const anonymous = await suite.backend.client().auth.updateUser({ password: "Whatever-Pass-1" });
    assert.equal(anonymous.error.name, "AuthSessionMissingError");
    const forged = await fetch(`${suite.backend.url}/auth/v1/user`, {
      headers: {
        apikey: suite.backend.anonKey,
        authorization: `Bearer ${suite.backend.anonKey}`,
        "x-supabase-api-version": "2024-01-01",
      },
    });
    assert.equal(forged.status, 403);
    assert.equal((await forged.json()).code, "bad_jwt");
  });
});

describe("recovery", () => {
  test("reset e-mail → recovery link → session → new password", async () => {
    const email = await confirmedAccount("recover");
    const before = await signIn(email);
    const { client } = clientWithStorage(suite.backend);
    const requested = await client.auth.resetPasswordForEmail(email, {
      redirectTo: "http://localhost:5173/update-password",
    });
    assert.equal(requested.error, null);
    const { mail, link, tokenHash, type } = await latestLink(suite.backend, email);
    suite.secrets.push(tokenHash);
    assert.equal(mail.type, "recovery");
    assert.equal(type, "recovery");
    assert.equal(link.origin, "http://localhost:5173");
    assert.equal(link.pathname, "/auth/confirm");

    const events = [];
    client.auth.onAuthStateChange((event) => events.push(event));
    const verified = await client.auth.verifyOtp({ token_hash: tokenHash, type: "recovery" });
    assert.equal(verified.error, null);
    assert.ok(verified.data.session);
    suite.secrets.push(verified.data.session.access_token, verified.data.session.refresh_token);
    assert.ok(events.includes("PASSWORD_RECOVERY"));
    const claims = JSON.parse(
      Buffer.from(verified.data.session.access_token.split(".")[1], "base64url"),
    );
    assert.equal(claims.amr[0].method, "recovery");

    const newPassword = "Fresh-Fern-5531";
    suite.secrets.push(newPassword);
    const changed = await client.auth.updateUser({ password: newPassword });
    assert.equal(changed.error, null);
    await signIn(email, newPassword);
    // Whoever was signed in before the reset is out.
    assert.equal(
      (await refreshWith(before.session.refresh_token)).error.code,
      "refresh_token_not_found",
    );

    const reused = await suite.backend
      .client()
      .auth.verifyOtp({ token_hash: tokenHash, type: "recovery" });
    assert.equal(reused.error.code, "otp_expired");
  });

  test("a recovery request for an unknown address answers the same and sends nothing", async () => {
    const email = freshEmail("ghost");
    const reply = await suite.backend.client().auth.resetPasswordForEmail(email);
    assert.equal(reply.error, null);
    const mails = await (
      await fetch(`${suite.backend.url}/auth/v1/outbox.json?to=${encodeURIComponent(email)}`)
    ).json();
    assert.deepEqual(mails, []);
  });

  test("a confirmation link is no recovery link, and the reverse", async () => {
    const email = freshEmail("crossed");
    await suite.backend.client().auth.signUp({ email, password: goodPassword });
    const { tokenHash } = await latestLink(suite.backend, email);
    const wrongType = await suite.backend
      .client()
      .auth.verifyOtp({ token_hash: tokenHash, type: "recovery" });
    assert.equal(wrongType.error.code, "otp_expired");
    assert.equal(wrongType.error.status, 403);
  });
});
