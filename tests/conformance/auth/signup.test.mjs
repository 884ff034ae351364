// Sign-up with e-mail confirmation, through the official client: the confirmation e-mail, the
// link's one-time token, the profile made from the sign-up metadata, and the errors of password
// sign-in as the page classifies them.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  authErrorKey,
  freshEmail,
  goodPassword,
  latestLink,
  outbox,
  suiteBackend,
} from "./support.mjs";

const suite = suiteBackend();

async function signUp(email, options = {}) {
  const client = suite.backend.client();
  const reply = await client.auth.signUp({ email, password: goodPassword, options });
  return { client, reply };
}

describe("sign-up with confirmation", () => {
  test("the reply has no session, the e-mail links to the page, and the link gives a session", async () => {
    const email = freshEmail("confirm");
    const { client, reply } = await signUp(email, {
      data: {
        full_name: "Ada Lovelace",
        age_attested: "true",
        terms_accepted: "true",
        terms_version: "1.4",
      },
    });
    assert.equal(reply.error, null);
    assert.equal(reply.data.session, null);
    assert.equal(reply.data.user.email, email);
    assert.equal(reply.data.user.email_confirmed_at, null);
    assert.deepEqual(reply.data.user.user_metadata.full_name, "Ada Lovelace");
    assert.deepEqual(reply.data.user.app_metadata, { provider: "email", providers: ["email"] });
    assert.equal(reply.data.user.identities.length, 1);
    assert.equal(reply.data.user.identities[0].provider, "email");

    const { mail, link, tokenHash, type } = await latestLink(suite.backend, email);
    suite.secrets.push(tokenHash);
    assert.equal(mail.to, email);
    assert.equal(mail.type, "signup");
    assert.equal(link.pathname, "/auth/confirm");
    assert.equal(link.origin, "http://127.0.0.1:54321");
    assert.equal(type, "signup");
    // The page accepts 16 to 256 characters of A-Z, a-z, 0-9, "_" and "-".
    assert.match(tokenHash, /^[A-Za-z0-9_-]{16,256}$/);

    const verified = await client.auth.verifyOtp({ token_hash: tokenHash, type });
    assert.equal(verified.error, null);
    const session = verified.data.session;
    suite.secrets.push(session.access_token, session.refresh_token);
    assert.equal(session.token_type, "bearer");
    assert.equal(session.expires_in, 3600);
    assert.ok(Math.abs(session.expires_at - (Date.now() / 1000 + 3600)) < 30);
    assert.equal(session.user.email, email);
    assert.ok(session.user.email_confirmed_at);
    assert.equal(session.user.aud, "authenticated");
    assert.equal(session.user.role, "authenticated");
    assert.equal(session.user.is_anonymous, false);
    assert.equal(session.user.identities[0].identity_data.email_verified, true);

    const claims = JSON.parse(Buffer.from(session.access_token.split(".")[1], "base64url"));
    assert.equal(claims.sub, session.user.id);
    assert.equal(claims.role, "authenticated");
    assert.equal(claims.aud, "authenticated");
    assert.equal(claims.email, email);
    assert.equal(claims.aal, "aal1");
    assert.equal(claims.amr[0].method, "otp");
    assert.equal(claims.user_metadata.full_name, "Ada Lovelace");
    assert.equal(claims.exp - claims.iat, 3600);
    assert.ok(claims.session_id);

    const user = await client.auth.getUser();
    assert.equal(user.error, null);
    assert.equal(user.data.user.id, session.user.id);

    // The link works once.
    const again = await suite.backend
      .client()
      .auth.verifyOtp({ token_hash: tokenHash, type: "email" });
    assert.equal(again.error.status, 403);
    assert.equal(again.error.code, "otp_expired");
  });

  test("the profile row is made from the sign-up metadata", async () => {
    const email = freshEmail("profile");
    const { reply } = await signUp(email, {
      data: {
        full_name: "  Grace  ",
        age_attested: "true",
        terms_accepted: "true",
        terms_version: "1.4",
      },
    });
    const [profile] = await suite.backend.sql("SELECT * FROM public.profiles WHERE user_id = $1", [
      reply.data.user.id,
    ]);
    assert.equal(profile.display_name, "Grace");
    assert.ok(profile.age_attested_at instanceof Date);
    assert.ok(profile.terms_accepted_at instanceof Date);
    assert.equal(profile.terms_version, "1.4");

    const bare = await signUp(freshEmail("bare"));
    const [plain] = await suite.backend.sql("SELECT * FROM public.profiles WHERE user_id = $1", [
      bare.reply.data.user.id,
    ]);
    assert.equal(plain.display_name, null);
    assert.equal(plain.age_attested_at, null);
    assert.equal(plain.terms_accepted_at, null);
    assert.equal(plain.terms_version, null);
  });

  test("row rules: a user changes only their own profile, and rows come only from sign-up", async () => {
    const mine = (await signUp(freshEmail("own"))).reply.data.user.id;
    const theirs = (await signUp(freshEmail("other"), { data: { full_name: "Other" } })).reply.data
      .user.id;
    const claims = JSON.stringify({ sub: mine, role: "authenticated" });
    await suite.backend.sql(
      `BEGIN; SET LOCAL ROLE authenticated;
       SELECT set_config('request.jwt.claims', '${claims}', true);
       UPDATE public.profiles SET display_name = 'Changed';
       COMMIT;`,
    );
    const rows = await suite.backend.sql(
      "SELECT user_id, display_name FROM public.profiles WHERE user_id = ANY($1::uuid[])",
      [[mine, theirs]],
    );
    const names = Object.fromEntries(rows.map((row) => [row.user_id, row.display_name]));
    assert.deepEqual(names, { [mine]: "Changed", [theirs]: "Other" });

    const [privileges] = await suite.backend.sql(
      `SELECT has_table_privilege('authenticated', 'public.profiles', 'INSERT') AS user_inserts,
              has_table_privilege('authenticated', 'public.profiles', 'DELETE') AS user_deletes,
              has_table_privilege('anon', 'public.profiles', 'SELECT') AS anon_reads,
              has_table_privilege('authenticated', 'auth.users', 'SELECT') AS users_readable,
              has_table_privilege('service_role', 'auth.refresh_tokens', 'SELECT') AS tokens_readable`,
    );
    assert.deepEqual(privileges, {
      user_inserts: false,
      user_deletes: false,
      anon_reads: false,
      users_readable: false,
      tokens_readable: false,
    });
  });

  test("the page origin in emailRedirectTo becomes the link origin; other origins do not", async () => {
    const fromDevServer = freshEmail("dev");
    await signUp(fromDevServer, { emailRedirectTo: "http://localhost:5173/sanctuary" });
    assert.equal(
      (await latestLink(suite.backend, fromDevServer)).link.origin,
      "http://localhost:5173",
    );

    const fromElsewhere = freshEmail("elsewhere");
    await signUp(fromElsewhere, { emailRedirectTo: "https://evil.example/sanctuary" });
    assert.equal(
      (await latestLink(suite.backend, fromElsewhere)).link.origin,
      "http://127.0.0.1:54321",
    );
  });

  test("resending replaces the earlier link", async () => {
    const email = freshEmail("resend");
    await signUp(email);
    const first = await latestLink(suite.backend, email);
    const resent = await suite.backend.client().auth.resend({ type: "signup", email });
    assert.equal(resent.error, null);
    const second = await latestLink(suite.backend, email);
    assert.notEqual(second.tokenHash, first.tokenHash);
    assert.equal((await outbox(suite.backend, email)).length, 2);

    const old = await suite.backend
      .client()
      .auth.verifyOtp({ token_hash: first.tokenHash, type: "signup" });
    assert.equal(old.error.code, "otp_expired");
    const current = await suite.backend
      .client()
      .auth.verifyOtp({ token_hash: second.tokenHash, type: "signup" });
    assert.equal(current.error, null);
    assert.ok(current.data.session);

    // Nothing is sent for a confirmed or an unknown address, and the reply does not tell.
    for (const address of [email, freshEmail("nobody")]) {
      const reply = await suite.backend.client().auth.resend({ type: "signup", email: address });
      assert.equal(reply.error, null);
    }
    assert.equal((await outbox(suite.backend, email)).length, 2);
  });

  test("the outbox page lists the e-mails with their links and says it is local", async () => {
    const email = freshEmail("page");
    await signUp(email);
    const { tokenHash } = await latestLink(suite.backend, email);
    const page = await fetch(`${suite.backend.url}/auth/v1/outbox`);
    assert.equal(page.status, 200);
    assert.match(page.headers.get("content-type"), /text\/html/);
    const html = await page.text();
    assert.match(html, /For use on this computer only/);
    assert.ok(
      html.includes(
        `href="http://127.0.0.1:54321/auth/confirm?token_hash=${tokenHash}&amp;type=signup"`,
      ),
    );
  });
});

describe("password sign-in", () => {
  test("errors carry the codes and statuses the page classifies", async () => {
    const unconfirmed = freshEmail("unconfirmed");
    await signUp(unconfirmed);
    const confirmed = freshEmail("confirmed");
    await signUp(confirmed);
    const { tokenHash } = await latestLink(suite.backend, confirmed);
    await suite.backend.client().auth.verifyOtp({ token_hash: tokenHash, type: "signup" });

    const cases = [
      {
        email: unconfirmed,
        password: goodPassword,
        code: "email_not_confirmed",
        key: "email_not_confirmed",
      },
      {
        email: unconfirmed,
        password: "Wrong-Pass-123",
        code: "invalid_credentials",
        key: "invalid_credentials",
      },
      {
        email: confirmed,
        password: "Wrong-Pass-123",
        code: "invalid_credentials",
        key: "invalid_credentials",
      },
      {
        email: freshEmail("unknown"),
        password: goodPassword,
        code: "invalid_credentials",
        key: "invalid_credentials",
      },
      {
        email: confirmed.toUpperCase(),
        password: "wrong",
        code: "invalid_credentials",
        key: "invalid_credentials",
      },
    ];
    for (const { email, password, code, key } of cases) {
      const { data, error } = await suite.backend
        .client()
        .auth.signInWithPassword({ email, password });
      assert.equal(data.session, null, email);
      assert.equal(error.name, "AuthApiError", email);
      assert.equal(error.status, 400, email);
      assert.equal(error.code, code, email);
      assert.equal(authErrorKey(error), key, email);
    }

    // The address is matched whatever its case and surrounding blanks.
    const signedIn = await suite.backend.client().auth.signInWithPassword({
      email: ` ${confirmed.toUpperCase()} `,
      password: goodPassword,
    });
    assert.equal(signedIn.error, null);
    assert.equal(signedIn.data.session.user.email, confirmed);
    suite.secrets.push(signedIn.data.session.access_token, signedIn.data.session.refresh_token);
  });

  test("addresses outside ASCII keep those letters as typed and still sign in", async () => {
    const email = `Ünï.${Date.now().toString(36)}@Example.com`;
    const stored = email.replace("Example", "example");
    const { reply } = await signUp(email);
    assert.equal(reply.error, null);
    assert.equal(reply.data.user.email, stored);
    const { tokenHash } = await latestLink(suite.backend, stored);
    await suite.backend.client().auth.verifyOtp({ token_hash: tokenHash, type: "signup" });
    const signedIn = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: goodPassword });
    assert.equal(signedIn.error, null);
    suite.secrets.push(signedIn.data.session.access_token, signedIn.data.session.refresh_token);
  });

  test("a second sign-up of a confirmed address is refused as existing", async () => {
    const email = freshEmail("twice");
    await signUp(email);
    const { tokenHash } = await latestLink(suite.backend, email);
    await suite.backend.client().auth.verifyOtp({ token_hash: tokenHash, type: "signup" });
    const { error } = await suite.backend
      .client()
      .auth.signUp({ email, password: "Another-Pass-42" });
    assert.equal(error.status, 422);
    assert.equal(error.code, "user_already_exists");
    assert.equal(authErrorKey(error), "email_already_exists");
  });

  test("a repeated sign-up of an unconfirmed address sends the link again and keeps the password", async () => {
    const email = freshEmail("pending");
    await signUp(email);
    const again = await suite.backend.client().auth.signUp({ email, password: "Intruder-Pass-99" });
    assert.equal(again.error, null);
    assert.equal(again.data.session, null);
    assert.equal((await outbox(suite.backend, email)).length, 2);
    const { tokenHash } = await latestLink(suite.backend, email);
    await suite.backend.client().auth.verifyOtp({ token_hash: tokenHash, type: "signup" });
    const intruder = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: "Intruder-Pass-99" });
    assert.equal(intruder.error.code, "invalid_credentials");
    const owner = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: goodPassword });
    assert.equal(owner.error, null);
  });

  test("sign-up refuses weak passwords with their reasons, and malformed input", async () => {
    const cases = [
      { password: "abc", status: 422, code: "weak_password", reasons: ["length"] },
      { password: "Password123!", status: 422, code: "weak_password", reasons: ["pwned"] },
      { password: "x".repeat(73), status: 422, code: "validation_failed" },
    ];
    for (const { password, status, code, reasons } of cases) {
      const { error } = await suite.backend
        .client()
        .auth.signUp({ email: freshEmail("weak"), password });
      assert.equal(error.status, status, password);
      assert.equal(error.code, code, password);
      if (reasons) {
        assert.equal(error.name, "AuthWeakPasswordError");
        assert.deepEqual(error.reasons, reasons);
        assert.equal(authErrorKey(error), "error_weak_password");
      }
    }
    const badAddress = await suite.backend
      .client()
      .auth.signUp({ email: "not an address", password: goodPassword });
    assert.equal(badAddress.error.status, 400);
    assert.equal(badAddress.error.code, "email_address_invalid");

    const raw = await fetch(`${suite.backend.url}/auth/v1/signup`, {
      method: "POST",
      headers: { apikey: suite.backend.anonKey, "content-type": "application/json" },
      body: '{"email": ',
    });
    assert.equal(raw.status, 400);
    assert.deepEqual(await raw.json(), {
      code: 400,
      error_code: "bad_json",
      msg: "Could not parse request body as JSON",
    });
  });
});
