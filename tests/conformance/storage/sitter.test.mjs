// A sitter's reach into a guardian's photos follows the grant: an active, unexpired grant lets
// the sitter sign (and read) the guardian's plant photos and nothing more; a revoked or expired
// one, or a pending invitation, does not.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { startWithUsers } from "./support.mjs";

let backend;
let guardian;
let sitter;
let stranger;
const photos = () => [`${guardian.id}/plant/1.jpg`, `${guardian.id}/plant/1_thumb.jpg`];

before(async () => {
  ({
    backend,
    users: { guardian, sitter, stranger },
  } = await startWithUsers(["guardian", "sitter", "stranger"]));
  for (const path of photos()) {
    const up = await guardian.client.storage.from("plant-images").upload(path, Buffer.from(path));
    assert.equal(up.error, null);
  }
  const avatar = await guardian.client.storage
    .from("avatars")
    .upload(`${guardian.id}/me.jpg`, Buffer.from("me"));
  assert.equal(avatar.error, null);
});

after(async () => {
  await backend?.stop();
});

// Grants are made by the sitting procedures in the product; here they are set straight in the
// table so that each state can be had at once.
async function grant(status, expiresAt) {
  await backend.sql("delete from public.plant_sitter_grants");
  await backend.sql(
    `insert into public.plant_sitter_grants
       (guardian_user_id, sitter_user_id, sitter_email, status, expires_at)
     values ($1, $2, $3, $4, $5)`,
    [guardian.id, sitter.id, sitter.email.toLowerCase(), status, expiresAt],
  );
}

const inADay = () => new Date(Date.now() + 86_400_000).toISOString();
const anHourAgo = () => new Date(Date.now() - 3_600_000).toISOString();

async function signedBySitter(client = sitter.client) {
  const signed = await client.storage.from("plant-images").createSignedUrls(photos(), 3600);
  assert.equal(signed.error, null);
  return signed.data;
}

test("an active grant lets the sitter sign the guardian's photos, and the addresses work", async () => {
  await grant("active", inADay());
  const rows = await signedBySitter();
  assert.deepEqual(
    rows.map((row) => row.path),
    photos(),
  );
  for (const [index, row] of rows.entries()) {
    assert.equal(row.error, null);
    const answer = await fetch(row.signedUrl);
    assert.equal(await answer.text(), photos()[index]);
  }
  // No one else gains anything from it.
  assert.ok((await signedBySitter(stranger.client)).every((row) => row.signedUrl === null));
});

test("the grant reaches neither other buckets nor writing or removal", async () => {
  await grant("active", inADay());
  const avatars = await sitter.client.storage
    .from("avatars")
    .createSignedUrls([`${guardian.id}/me.jpg`], 60);
  assert.equal(avatars.data[0].signedUrl, null);
  const bucket = sitter.client.storage.from("plant-images");
  assert.equal(
    (await bucket.upload(`${guardian.id}/plant/2.jpg`, Buffer.from("x"))).error?.status,
    403,
  );
  assert.equal(
    (await bucket.upload(photos()[0], Buffer.from("x"), { upsert: true })).error?.status,
    403,
  );
  assert.deepEqual((await bucket.remove(photos())).data, []);
  const still = await guardian.client.storage.from("plant-images").download(photos()[0]);
  assert.equal(await still.data.text(), photos()[0]);
});

for (const [label, status, expiresAt] of [
  ["revoked", "revoked", inADay],
  ["expired", "active", anHourAgo],
  ["pending", "pending", inADay],
]) {
  test(`the ${label} grant signs nothing`, async () => {
    await grant(status, expiresAt());
    const rows = await signedBySitter();
    assert.ok(rows.every((row) => row.signedUrl === null && typeof row.error === "string"));
    assert.equal(
      (await sitter.client.storage.from("plant-images").download(photos()[0])).error?.status,
      404,
    );
  });
}
