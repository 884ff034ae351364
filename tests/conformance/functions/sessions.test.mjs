// The password check and the session functions through the official client: verify-password,
// list-sessions with the current session marked, revoke-session ending a device's session so
// that its refresh fails afterwards, and nobody reaching another account's sessions.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { invoke, password, signInAgain, startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;
let cy;

before(async () => {
  ({
    backend,
    users: { ada, ben, cy },
  } = await startWithUsers(["ada", "ben", "cy"]));
});

after(async () => {
  await backend?.stop();
});

describe("verify-password", () => {
  const cases = [
    {
      name: "the current password",
      body: () => ({ password }),
      status: 200,
      reply: { valid: true },
    },
    {
      name: "a wrong password",
      body: () => ({ password: `${password}x` }),
      status: 200,
      reply: { valid: false },
    },
    {
      name: "a prefix of the password",
      body: () => ({ password: password.slice(0, -1) }),
      status: 200,
      reply: { valid: false },
    },
    {
      name: "another account's password",
      body: () => ({ password: "Other-Leaf-9999" }),
      status: 200,
      reply: { valid: false },
    },
    {
      name: "no password",
      body: () => ({}),
      status: 400,
      error: { error: "password is required" },
    },
    {
      name: "a number for a password",
      body: () => ({ password: 12 }),
      status: 400,
      error: { error: "password is required" },
    },
  ];
  for (const { name, body, status, reply, error } of cases) {
    test(`${name}`, async () => {
      const answer = await invoke(ada.client, "verify-password", body());
      assert.equal(answer.status, status);
      if (reply) assert.deepEqual(answer.data, reply);
      if (error) assert.deepEqual(answer.error, error);
    });
  }

  test("the page's password change goes through after a valid check", async () => {
    const second = await signInAgain(backend, cy);
    const checked = await invoke(second.client, "verify-password", { password });
    assert.deepEqual(checked.data, { valid: true });
    const newPassword = "Fern-Frond-4821";
    const updated = await second.client.auth.updateUser({ password: newPassword });
    assert.equal(updated.error, null);
    assert.deepEqual((await invoke(second.client, "verify-password", { password })).data, {
      valid: false,
    });
    assert.deepEqual(
      (await invoke(second.client, "verify-password", { password: newPassword })).data,
      { valid: true },
    );
  });
});

describe("list-sessions", () => {
  test("lists the caller's sessions with the current one marked, and no one else's", async () => {
    const laptop = await signInAgain(backend, ada, "Mozilla/5.0 (Windows NT 10.0) Firefox/140.0");
    const answer = await invoke(laptop.client, "list-sessions", {});
    assert.equal(answer.status, 200);
    const { sessions } = answer.data;
    const ids = sessions.map((session) => session.id);
    assert.ok(ids.includes(ada.sessionId));
    assert.ok(ids.includes(laptop.sessionId));
    assert.ok(!ids.includes(ben.sessionId));
    assert.deepEqual(
      sessions.filter((session) => session.current).map((session) => session.id),
      [laptop.sessionId],
    );
    const current = sessions.find((session) => session.current);
    assert.deepEqual(Object.keys(current).sort(), [
      "current",
      "id",
      "ip",
      "refreshed_at",
      "updated_at",
      "user_agent",
    ]);
    assert.equal(current.user_agent, "Mozilla/5.0 (Windows NT 10.0) Firefox/140.0");
    assert.equal(current.ip, "127.0.0.1");
    for (const session of sessions) {
      assert.ok(!Number.isNaN(Date.parse(session.updated_at)), session.updated_at);
    }
  });
});

describe("revoke-session", () => {
  test("ends another device's session: its refresh fails afterwards, this one goes on", async () => {
    const phone = await signInAgain(backend, ada, "okhttp/4.12.0");
    const answer = await invoke(ada.client, "revoke-session", { session_id: phone.sessionId });
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.data, { success: true });

    const refreshed = await backend.client().auth.refreshSession({
      refresh_token: phone.refreshToken,
    });
    assert.ok(refreshed.error, "the revoked session's refresh token no longer works");
    assert.equal(refreshed.data.session, null);

    const listed = await invoke(ada.client, "list-sessions", {});
    assert.ok(!listed.data.sessions.some((session) => session.id === phone.sessionId));
    assert.ok(listed.data.sessions.some((session) => session.id === ada.sessionId));
  });

  test("another account's session is not found and keeps working", async () => {
    const answer = await invoke(ada.client, "revoke-session", { session_id: ben.sessionId });
    assert.equal(answer.status, 404);
    assert.deepEqual(answer.error, { error: "Session not found" });
    assert.equal((await invoke(ben.client, "list-sessions", {})).status, 200);
  });

  const refused = [
    { name: "no session id", body: {}, status: 400, error: "session_id is required" },
    {
      name: "a malformed id",
      body: { session_id: "1 OR 1=1" },
      status: 400,
      error: "session_id is not a session id",
    },
    {
      name: "an unknown id",
      body: { session_id: "00000000-0000-4000-8000-000000000000" },
      status: 404,
      error: "Session not found",
    },
  ];
  for (const { name, body, status, error } of refused) {
    test(`${name} is refused`, async () => {
      const answer = await invoke(ada.client, "revoke-session", body);
      assert.equal(answer.status, status);
      assert.deepEqual(answer.error, { error });
    });
  }
});
