// Provider sign-in (PKCE) through the official client and the local identity page that stands in
// for Google and Apple: the desktop's flow (the client only builds the address), the browser's
// redirect, refusal, and redirect addresses off the allow list.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  answerIdentityPage,
  clientWithStorage,
  freshEmail,
  goodPassword,
  latestLink,
  suiteBackend,
} from "./support.mjs";

const site = "http://127.0.0.1:54321";
const desktopReturn = `${site}/auth/desktop-callback`;
const suite = suiteBackend();

async function providerUrl(client, provider, redirectTo) {
  const { data, error } = await client.auth.signInWithOAuth({
    provider,
    options: { redirectTo, skipBrowserRedirect: true },
  });
  assert.equal(error, null);
  return data.url;
}

describe("provider sign-in", () => {
  test("the desktop flow: identity page → return page with a code → session", async () => {
    const { client, items } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "google", desktopReturn);
    const address = new URL(url);
    assert.equal(address.pathname, "/auth/v1/authorize");
    assert.equal(address.searchParams.get("code_challenge_method"), "s256");
    assert.ok([...items.keys()].some((key) => key.endsWith("-code-verifier")));

    const email = freshEmail("google");
    const answer = await answerIdentityPage(url, { email, name: "Ada Lovelace" });
    assert.match(answer.html, /This is the local Fernholt backend standing in for Google/);
    assert.equal(answer.status, 303);
    const back = new URL(answer.location);
    assert.equal(`${back.origin}${back.pathname}`, desktopReturn);
    const code = back.searchParams.get("code");
    assert.ok(code);
    suite.secrets.push(code);

    const exchanged = await client.auth.exchangeCodeForSession(code);
    assert.equal(exchanged.error, null);
    const session = exchanged.data.session;
    suite.secrets.push(session.access_token, session.refresh_token);
    assert.equal(session.user.email, email);
    assert.ok(session.user.email_confirmed_at);
    assert.deepEqual(session.user.app_metadata, { provider: "google", providers: ["google"] });
    assert.equal(session.user.identities[0].provider, "google");
    assert.equal(session.user.user_metadata.full_name, "Ada Lovelace");
    const claims = JSON.parse(Buffer.from(session.access_token.split(".")[1], "base64url"));
    assert.equal(claims.amr[0].method, "oauth");

    // A code works once, and only with the verifier of the client that asked for it.
    const again = await clientWithStorage(suite.backend).client.auth.exchangeCodeForSession(code);
    assert.ok(again.error);

    // The provider's name seeds the profile; the age and terms attestations stay to be given.
    const [profile] = await suite.backend.sql(
      "SELECT display_name, age_attested_at FROM public.profiles WHERE user_id = $1",
      [session.user.id],
    );
    assert.deepEqual(profile, { display_name: "Ada Lovelace", age_attested_at: null });
  });

  test("a stolen code is useless without the verifier", async () => {
    const { client } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "apple", desktopReturn);
    const answer = await answerIdentityPage(url, { email: freshEmail("apple"), name: "" });
    const code = new URL(answer.location).searchParams.get("code");
    suite.secrets.push(code);
    const thief = clientWithStorage(suite.backend);
    await providerUrl(thief.client, "apple", desktopReturn); // a verifier of its own
    const stolen = await thief.client.auth.exchangeCodeForSession(code);
    assert.equal(stolen.error.status, 400);
    assert.equal(stolen.error.code, "bad_code_verifier");
    // The failed attempt does not spoil the code for its client; the exchange uses it up.
    const rightful = await client.auth.exchangeCodeForSession(code);
    assert.equal(rightful.error, null);
    suite.secrets.push(rightful.data.session.access_token, rightful.data.session.refresh_token);
    const replayed = await clientWithStorage(suite.backend).client.auth.exchangeCodeForSession(
      code,
    );
    assert.equal(replayed.error.name, "AuthPKCECodeVerifierMissingError");
    const raw = await fetch(`${suite.backend.url}/auth/v1/token?grant_type=pkce`, {
      method: "POST",
      headers: { "content-type": "application/json", "x-supabase-api-version": "2024-01-01" },
      body: JSON.stringify({ auth_code: code, code_verifier: "v".repeat(43) }),
    });
    assert.equal(raw.status, 404);
    assert.equal((await raw.json()).code, "flow_state_not_found");
  });

  test("refusing on the identity page returns the error to the allowed address", async () => {
    const { client } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "google", `${site}/sanctuary`);
    const answer = await answerIdentityPage(url, { email: "", name: "", decision: "refuse" });
    assert.equal(answer.status, 303);
    const back = new URL(answer.location);
    assert.equal(`${back.origin}${back.pathname}`, `${site}/sanctuary`);
    assert.equal(back.searchParams.get("error"), "access_denied");
    assert.match(back.searchParams.get("error_description"), /Google/);
    assert.equal(back.searchParams.get("code"), null);

    // The flow is over: its page cannot be answered again.
    const replay = await fetch(`${suite.backend.url}/auth/v1/local-identity`, {
      method: "POST",
      body: new URLSearchParams({
        state: answer.state,
        email: freshEmail("late"),
        decision: "continue",
      }),
      redirect: "manual",
    });
    assert.equal(replay.status, 400);
  });

  test("an address off the allow list falls back to the site", async () => {
    for (const redirectTo of [
      "https://evil.example/steal",
      "http://127.0.0.1:54321@evil.example/",
    ]) {
      const { client } = clientWithStorage(suite.backend);
      const url = await providerUrl(client, "google", redirectTo);
      const answer = await answerIdentityPage(url, { email: freshEmail("fallback"), name: "X" });
      const back = new URL(answer.location);
      assert.equal(back.origin, site, redirectTo);
      suite.secrets.push(back.searchParams.get("code"));
    }
  });

  test("the page origins are allowed redirect addresses", async () => {
    for (const redirectTo of ["http://localhost:5173/sanctuary", "fernholt-app://app/sanctuary"]) {
      const { client } = clientWithStorage(suite.backend);
      const url = await providerUrl(client, "google", redirectTo);
      const answer = await answerIdentityPage(url, { email: freshEmail("origin"), name: "X" });
      assert.ok(answer.location.startsWith(`${redirectTo}?code=`), answer.location);
      suite.secrets.push(new URL(answer.location).searchParams.get("code"));
    }
  });

  test("signing in with a provider finds the account of the same address", async () => {
    const email = freshEmail("both");
    await suite.backend.client().auth.signUp({ email, password: goodPassword });
    const { tokenHash } = await latestLink(suite.backend, email);
    await suite.backend.client().auth.verifyOtp({ token_hash: tokenHash, type: "signup" });

    const { client } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "apple", desktopReturn);
    const answer = await answerIdentityPage(url, { email: email.toUpperCase(), name: "Both" });
    const { data, error } = await client.auth.exchangeCodeForSession(
      new URL(answer.location).searchParams.get("code"),
    );
    assert.equal(error, null);
    suite.secrets.push(data.session.access_token, data.session.refresh_token);
    assert.deepEqual(data.session.user.identities.map((identity) => identity.provider).sort(), [
      "apple",
      "email",
    ]);
    assert.deepEqual(data.session.user.app_metadata.providers.sort(), ["apple", "email"]);
    // The password still works.
    const password = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: goodPassword });
    assert.equal(password.error, null);
  });

  test("an unconfirmed password account claimed by the provider loses the unproven password", async () => {
    const email = freshEmail("squatted");
    await suite.backend.client().auth.signUp({ email, password: "Squatter-Pass-77" });
    const { client } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "google", desktopReturn);
    const answer = await answerIdentityPage(url, { email, name: "Owner" });
    const { error } = await client.auth.exchangeCodeForSession(
      new URL(answer.location).searchParams.get("code"),
    );
    assert.equal(error, null);
    const squatter = await suite.backend
      .client()
      .auth.signInWithPassword({ email, password: "Squatter-Pass-77" });
    assert.equal(squatter.error.code, "invalid_credentials");
  });

  test("authorize answers JSON to a client that skips the redirect, a browser still goes on", async () => {
    const { client } = clientWithStorage(suite.backend);
    const url = `${await providerUrl(client, "google", desktopReturn)}&skip_http_redirect=true`;
    const json = await fetch(url, { redirect: "manual", headers: { accept: "application/json" } });
    assert.equal(json.status, 200);
    const { url: pageUrl } = await json.json();
    assert.match(pageUrl, /\/auth\/v1\/local-identity\?state=/);
    const browser = await fetch(url, { redirect: "manual", headers: { accept: "text/html,*/*" } });
    assert.equal(browser.status, 302);
  });

  test("authorize refuses unknown providers and malformed challenges", async () => {
    const unknown = await fetch(`${suite.backend.url}/auth/v1/authorize?provider=github`, {
      redirect: "manual",
    });
    assert.equal(unknown.status, 400);
    const badChallenge = await fetch(
      `${suite.backend.url}/auth/v1/authorize?provider=google&code_challenge=short&code_challenge_method=s256`,
      { redirect: "manual" },
    );
    assert.equal(badChallenge.status, 400);
  });

  test("an invalid address on the identity page is asked for again", async () => {
    const { client } = clientWithStorage(suite.backend);
    const url = await providerUrl(client, "google", desktopReturn);
    const answer = await answerIdentityPage(url, { email: "not-an-address", name: "<b>x</b>" });
    assert.equal(answer.status, 400);
    assert.equal(answer.location, null);
  });

  test("the implicit flow returns the session in the fragment", async () => {
    const { client } = clientWithStorage(suite.backend, "implicit");
    const url = await providerUrl(client, "google", `${site}/sanctuary`);
    assert.ok(!url.includes("code_challenge"));
    const answer = await answerIdentityPage(url, { email: freshEmail("implicit"), name: "I" });
    const fragment = new URLSearchParams(new URL(answer.location).hash.slice(1));
    suite.secrets.push(fragment.get("access_token"), fragment.get("refresh_token"));
    assert.equal(fragment.get("token_type"), "bearer");
    const user = await client.auth.getUser(fragment.get("access_token"));
    assert.equal(user.error, null);
  });
});

describe("links opened straight from the e-mail", () => {
  test("GET /verify of a PKCE sign-up redirects with a code the client exchanges", async () => {
    const { client } = clientWithStorage(suite.backend);
    const email = freshEmail("link");
    await client.auth.signUp({
      email,
      password: goodPassword,
      options: { emailRedirectTo: `${site}/sanctuary` },
    });
    const { tokenHash } = await latestLink(suite.backend, email);
    // A mail program's link check (HEAD) does not use the link up.
    const probed = await fetch(
      `${suite.backend.url}/auth/v1/verify?token=${tokenHash}&type=signup`,
      {
        method: "HEAD",
        redirect: "manual",
      },
    );
    assert.equal(probed.status, 303);
    const opened = await fetch(
      `${suite.backend.url}/auth/v1/verify?token=${tokenHash}&type=signup&redirect_to=${encodeURIComponent(`${site}/sanctuary`)}`,
      { redirect: "manual" },
    );
    assert.equal(opened.status, 303);
    const back = new URL(opened.headers.get("location"));
    assert.equal(back.pathname, "/sanctuary");
    const exchanged = await client.auth.exchangeCodeForSession(back.searchParams.get("code"));
    assert.equal(exchanged.error, null);
    suite.secrets.push(exchanged.data.session.access_token, exchanged.data.session.refresh_token);
    assert.ok(exchanged.data.session.user.email_confirmed_at);

    const reopened = await fetch(
      `${suite.backend.url}/auth/v1/verify?token=${tokenHash}&type=signup`,
      {
        redirect: "manual",
      },
    );
    const failed = new URL(reopened.headers.get("location"));
    assert.equal(failed.origin, site);
    assert.equal(new URLSearchParams(failed.hash.slice(1)).get("error_code"), "otp_expired");
  });
});
