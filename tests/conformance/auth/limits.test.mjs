// Request limits and switched-off confirmation, on a backend started with small limits.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { authErrorKey, freshEmail, goodPassword, suiteBackend } from "./support.mjs";

const suite = suiteBackend({
  args: [
    "--confirm-email=false",
    "--sign-in-per-minute=4",
    "--sign-up-per-hour=3",
    "--emails-per-hour=2",
  ],
});

// A signed-in person, for the password check that counts against the sign-in limit.
let instant;

// The limits count in fixed windows; a test that makes several requests starts early in one.
async function awayFromWindowEnd(windowMs, marginMs = 8000) {
  const left = windowMs - (Date.now() % windowMs);
  if (left < marginMs) await new Promise((resolve) => setTimeout(resolve, left + 200));
}

describe("without e-mail confirmation", () => {
  test("sign-up answers with a session, and the address is then taken", async () => {
    await awayFromWindowEnd(3_600_000, 60_000);
    const email = freshEmail("instant");
    const { data, error } = await suite.backend.client().auth.signUp({
      email,
      password: goodPassword,
      options: { data: { full_name: "Instant" } },
    });
    assert.equal(error, null);
    assert.ok(data.session);
    suite.secrets.push(data.session.access_token, data.session.refresh_token);
    instant = { email, session: data.session };
    assert.ok(data.session.user.email_confirmed_at);
    assert.equal(data.session.user.user_metadata.full_name, "Instant");

    const settings = await (await fetch(`${suite.backend.url}/auth/v1/settings`)).json();
    assert.equal(settings.mailer_autoconfirm, true);
    assert.equal(settings.external.google, true);
    assert.equal(settings.external.apple, true);

    const again = await suite.backend.client().auth.signUp({ email, password: goodPassword });
    assert.equal(again.error.code, "user_already_exists");
  });
});

describe("rate limits", () => {
  test("sign-ups per client address", async () => {
    await awayFromWindowEnd(3_600_000);
    // Two attempts were made above (the refused repeat counts as well); one more fits in the
    // hour, the next does not.
    const fits = await suite.backend
      .client()
      .auth.signUp({ email: freshEmail("count"), password: goodPassword });
    assert.equal(fits.error, null);
    suite.secrets.push(fits.data.session.access_token, fits.data.session.refresh_token);
    const { error } = await suite.backend
      .client()
      .auth.signUp({ email: freshEmail("over"), password: goodPassword });
    assert.equal(error.status, 429);
    assert.equal(error.code, "over_request_rate_limit");
    assert.equal(authErrorKey(error), "error_rate_limited");
  });

  test("password sign-ins per client address, counting failures too", async () => {
    await awayFromWindowEnd(60_000);
    const attempts = [];
    for (let i = 0; i < 5; i += 1) {
      attempts.push(
        await suite.backend
          .client()
          .auth.signInWithPassword({ email: freshEmail("guess"), password: `Guess-${i}-Pass` }),
      );
    }
    assert.deepEqual(
      attempts.map(({ error }) => error.code),
      [
        "invalid_credentials",
        "invalid_credentials",
        "invalid_credentials",
        "invalid_credentials",
        "over_request_rate_limit",
      ],
    );
    const raw = await fetch(`${suite.backend.url}/auth/v1/token?grant_type=password`, {
      method: "POST",
      headers: { "content-type": "application/json", "x-supabase-api-version": "2024-01-01" },
      body: JSON.stringify({ email: "a@example.com", password: "whatever" }),
    });
    assert.equal(raw.status, 429);
    assert.ok(Number(raw.headers.get("retry-after")) >= 1);
    assert.deepEqual(await raw.json(), {
      code: "over_request_rate_limit",
      msg: "Request rate limit reached",
    });
  });

  test("password checks count against the sign-in limit, and sign-ins against theirs", async () => {
    // The test above used up this minute's sign-ins; the next window starts empty.
    await new Promise((resolve) => setTimeout(resolve, 60_000 - (Date.now() % 60_000) + 200));
    const check = (password) =>
      fetch(`${suite.backend.url}/functions/v1/verify-password`, {
        method: "POST",
        headers: {
          authorization: `Bearer ${instant.session.access_token}`,
          "content-type": "application/json",
        },
        body: JSON.stringify({ password }),
      }).then(async (answer) => ({ status: answer.status, body: await answer.json() }));
    const signIn = async () =>
      (
        await suite.backend
          .client()
          .auth.signInWithPassword({ email: instant.email, password: "x" })
      ).error.code;
    assert.equal(await signIn(), "invalid_credentials");
    assert.deepEqual(await check("Guess-1-Pass"), { status: 200, body: { valid: false } });
    assert.equal(await signIn(), "invalid_credentials");
    assert.deepEqual(await check(goodPassword), { status: 200, body: { valid: true } });
    assert.deepEqual(await check(goodPassword), {
      status: 429,
      body: { error: "Request rate limit reached" },
    });
    assert.equal(await signIn(), "over_request_rate_limit");
  });

  test("e-mails per recipient", async () => {
    await awayFromWindowEnd(3_600_000);
    const email = "limited@example.com";
    const replies = [];
    for (let i = 0; i < 3; i += 1)
      replies.push(await suite.backend.client().auth.resetPasswordForEmail(email));
    assert.deepEqual(
      replies.map(({ error }) => error?.code ?? null),
      [null, null, "over_email_send_rate_limit"],
    );
    assert.equal(replies[2].error.status, 429);
    assert.equal(authErrorKey(replies[2].error), "error_rate_limited");
    // Another recipient is not affected.
    assert.equal(
      (await suite.backend.client().auth.resetPasswordForEmail("other@example.com")).error,
      null,
    );
  });
});
