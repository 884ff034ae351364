// unsubscribe from the public page: the e-mailed token stops product news for its account, with
// only the anonymous key; a token this backend did not make changes nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { invoke, post, startWithUsers, unsubscribeToken } from "./support.mjs";

let backend;
let ada;
let ben;

before(async () => {
  ({
    backend,
    users: { ada, ben },
  } = await startWithUsers(["ada", "ben"]));
  for (const user of [ada, ben]) {
    const granted = await user.client.from("consent_events").insert({
      user_id: user.id,
      purpose: "marketing_email",
      marketing_granted: true,
      policy_version: "marketing-1",
      source: "settings",
    });
    assert.equal(granted.error, null);
  }
});

after(async () => {
  await backend?.stop();
});

// The newest product-news consent of an account, as the page reads it.
async function consent(user) {
  const rows = await backend.sql(
    `select marketing_granted, source from public.consent_events
     where user_id = $1 and purpose = 'marketing_email' order by recorded_at desc`,
    [user.id],
  );
  return { granted: rows[0]?.marketing_granted, rows: rows.length, source: rows[0]?.source };
}

test("the link's token stops product news for its account only, signed in or not", async () => {
  const page = backend.client();
  const answer = await invoke(page, "unsubscribe", {
    token: await unsubscribeToken(backend, ada.id),
  });
  assert.equal(answer.status, 200);
  assert.deepEqual(answer.data, { success: true });
  assert.deepEqual(await consent(ada), { granted: false, rows: 2, source: "unsubscribe" });
  assert.deepEqual(await consent(ben), { granted: true, rows: 1, source: "settings" });

  // Pressing the old link again changes nothing, and works for a signed-in visitor too.
  const again = await invoke(ada.client, "unsubscribe", {
    token: await unsubscribeToken(backend, ada.id),
  });
  assert.equal(again.status, 200);
  assert.deepEqual(await consent(ada), { granted: false, rows: 2, source: "unsubscribe" });
});

test("a token this backend did not make is refused and changes nothing", async () => {
  const good = await unsubscribeToken(backend, ben.id);
  const tampered = `${ada.id}${good.slice(good.indexOf("."))}`;
  for (const token of [tampered, `${ben.id}.`, "garbage", good.slice(0, -2)]) {
    const answer = await invoke(backend.client(), "unsubscribe", { token });
    assert.equal(answer.status, 400, token);
    assert.deepEqual(answer.error, { error: "This unsubscribe link is not valid" });
  }
  const missing = await invoke(backend.client(), "unsubscribe", {});
  assert.equal(missing.status, 400);
  assert.deepEqual(missing.error, { error: "token is required" });
  assert.deepEqual(await consent(ben), { granted: true, rows: 1, source: "settings" });
});

test("without any key the call is refused before the token is looked at", async () => {
  const answer = await post(backend, "unsubscribe", {
    body: JSON.stringify({ token: await unsubscribeToken(backend, ben.id) }),
  });
  assert.equal(answer.status, 401);
  assert.deepEqual(await consent(ben), { granted: true, rows: 1, source: "settings" });
});
