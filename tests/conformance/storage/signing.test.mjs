// Signed addresses through the official client: one and many, read with no other credential,
// refused once expired or altered.
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { after, before, test } from "node:test";

import { startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;
const photo = Buffer.from("a photo of a fern");

before(async () => {
  ({
    backend,
    users: { ada, ben },
  } = await startWithUsers());
  const bucket = ada.client.storage.from("plant-images");
  assert.equal(
    (await bucket.upload(`${ada.id}/plant/1.jpg`, photo, { contentType: "image/jpeg" })).error,
    null,
  );
});

after(async () => {
  await backend?.stop();
});

test("a signed address serves the object to anyone holding it, with no key at all", async () => {
  const signed = await ada.client.storage
    .from("plant-images")
    .createSignedUrl(`${ada.id}/plant/1.jpg`, 3600);
  assert.equal(signed.error, null);
  assert.ok(
    signed.data.signedUrl.startsWith(
      `${backend.url}/storage/v1/object/sign/plant-images/${ada.id}/plant/1.jpg?token=`,
    ),
  );
  const answer = await fetch(signed.data.signedUrl);
  assert.equal(answer.status, 200);
  assert.equal(answer.headers.get("content-type"), "image/jpeg");
  assert.deepEqual(Buffer.from(await answer.arrayBuffer()), photo);
});

test("names with blanks and non-ASCII letters survive the client's encoding", async () => {
  const path = `${ada.id}/plant/Monstera ümlaut 2.jpg`;
  const bucket = ada.client.storage.from("plant-images");
  assert.equal((await bucket.upload(path, photo)).error, null);
  const signed = await bucket.createSignedUrl(path, 60);
  assert.equal(signed.error, null);
  const answer = await fetch(signed.data.signedUrl);
  assert.equal(answer.status, 200, await answer.clone().text());
});

test("many paths are signed in one call, in order, with an error for each one not readable", async () => {
  const bucket = ada.client.storage.from("plant-images");
  const own = `${ada.id}/plant/1.jpg`;
  const missing = `${ada.id}/plant/missing.jpg`;
  const theirs = `${ben.id}/plant/1.jpg`;
  assert.equal((await ben.client.storage.from("plant-images").upload(theirs, photo)).error, null);

  const signed = await bucket.createSignedUrls([own, missing, theirs, own], 3600);
  assert.equal(signed.error, null);
  assert.deepEqual(
    signed.data.map((row) => row.path),
    [own, missing, theirs, own],
  );
  assert.ok(signed.data[0].signedUrl);
  assert.equal(signed.data[0].error, null);
  for (const row of [signed.data[1], signed.data[2]]) {
    assert.equal(row.signedUrl, null);
    assert.equal(typeof row.error, "string");
  }
  assert.equal((await fetch(signed.data[3].signedUrl)).status, 200);
});

test("two hundred addresses come back from one call, each one working", async () => {
  const bucket = ada.client.storage.from("plant-images");
  const paths = [];
  for (let i = 0; i < 200; i += 1) paths.push(`${ada.id}/many/${i}.jpg`);
  await Promise.all(paths.map((path) => bucket.upload(path, Buffer.from(path))));
  const signed = await bucket.createSignedUrls(paths, 3600);
  assert.equal(signed.error, null);
  assert.equal(signed.data.filter((row) => row.signedUrl).length, 200);
  for (const index of [0, 99, 199]) {
    const answer = await fetch(signed.data[index].signedUrl);
    assert.equal(await answer.text(), paths[index]);
  }
});

test("an altered token, or one moved to another object, is refused", async () => {
  const bucket = ada.client.storage.from("plant-images");
  assert.equal((await bucket.upload(`${ada.id}/plant/2.jpg`, photo)).error, null);
  const signed = (await bucket.createSignedUrl(`${ada.id}/plant/1.jpg`, 3600)).data.signedUrl;
  const token = new URL(signed).searchParams.get("token");
  const [head, payload, signature] = token.split(".");

  const claims = JSON.parse(Buffer.from(payload, "base64url").toString());
  const widened = Buffer.from(JSON.stringify({ ...claims, exp: claims.exp + 86400 })).toString(
    "base64url",
  );
  const flipped = signature[0] === "A" ? `B${signature.slice(1)}` : `A${signature.slice(1)}`;
  const tampered = [
    `${head}.${widened}.${signature}`,
    `${head}.${payload}.${flipped}`,
    `${head}.${payload}`,
    "",
  ];
  for (const bad of tampered) {
    const answer = await fetch(signed.replace(token, bad));
    assert.equal(answer.status, 400, bad);
    const body = await answer.json();
    assert.equal(body.statusCode, "400");
  }
  const elsewhere = signed.replace("/plant/1.jpg", "/plant/2.jpg");
  assert.equal((await fetch(elsewhere)).status, 400);
  assert.equal((await fetch(signed.split("?")[0])).status, 400);
});

test("a signed address stops working once its lifetime has passed", async () => {
  const signed = await ada.client.storage
    .from("plant-images")
    .createSignedUrl(`${ada.id}/plant/1.jpg`, 1);
  assert.equal(signed.error, null);
  await sleep(2100);
  const answer = await fetch(signed.data.signedUrl);
  assert.equal(answer.status, 400);
  assert.match((await answer.json()).message, /expired/);
});

test("a lifetime must be a positive number of seconds", async () => {
  const bucket = ada.client.storage.from("plant-images");
  for (const lifetime of [0, -5, "soon"]) {
    assert.equal(
      (await bucket.createSignedUrl(`${ada.id}/plant/1.jpg`, lifetime)).error?.status,
      400,
    );
    assert.equal(
      (await bucket.createSignedUrls([`${ada.id}/plant/1.jpg`], lifetime)).error?.status,
      400,
    );
  }
});
