// Photos through the functions: signing stored addresses (own folder, a sitter's grant, nothing
// of anyone else), the profile picture and the feedback screenshot with its 20 MB limit.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { dataAddress, invoke, jpeg, post, startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;
let sam;

const stored = (bucket, path) => `${backend.url}/storage/v1/object/public/${bucket}/${path}`;

before(async () => {
  ({
    backend,
    users: { ada, ben, sam },
  } = await startWithUsers(["ada", "ben", "sam"]));
  for (const [user, bucket, path] of [
    [ada, "plant-images", "s1/1700000000000.jpg"],
    [ada, "plant-images", "s1/1700000000000_thumb.jpg"],
    [ada, "avatars", "me.jpg"],
    [ben, "plant-images", "s9/1700000000001.jpg"],
  ]) {
    const up = await user.client.storage
      .from(bucket)
      .upload(`${user.id}/${path}`, jpeg(`${bucket}/${path}`), { contentType: "image/jpeg" });
    assert.equal(up.error, null);
  }
});

after(async () => {
  await backend?.stop();
});

describe("sign-image-urls", () => {
  test("signs the caller's photos and avatar; the signed addresses serve the bytes", async () => {
    const urls = [
      stored("plant-images", `${ada.id}/s1/1700000000000.jpg`),
      stored("plant-images", `${ada.id}/s1/1700000000000_thumb.jpg?width=96`),
      stored("avatars", `${ada.id}/me.jpg`),
    ];
    const answer = await invoke(ada.client, "sign-image-urls", { urls });
    assert.equal(answer.status, 200);
    assert.deepEqual(Object.keys(answer.data.signed).sort(), [...urls].sort());
    for (const url of urls) {
      const signed = answer.data.signed[url];
      assert.match(signed, /\/storage\/v1\/object\/sign\/(plant-images|avatars)\/.+\?token=/);
      const served = await fetch(signed);
      assert.equal(served.status, 200, signed);
      const path = url.slice(url.indexOf("/public/") + "/public/".length).split("?")[0];
      const bucket = path.slice(0, path.indexOf("/"));
      assert.deepEqual(
        Buffer.from(await served.arrayBuffer()),
        jpeg(path.replace(`${ada.id}/`, "")),
      );
      assert.ok(bucket === "plant-images" || bucket === "avatars");
    }
  });

  test("leaves out what the caller may not reach or what is not a stored photo", async () => {
    const own = stored("plant-images", `${ada.id}/s1/1700000000000.jpg`);
    const urls = [
      own,
      stored("plant-images", `${ben.id}/s9/1700000000001.jpg`),
      stored("plant-images", `${ada.id}/s1/missing.jpg`),
      stored("plant-images", `${ada.id}/../${ben.id}/s9/1700000000001.jpg`),
      `${backend.url}/storage/v1/object/sign/plant-images/${ada.id}/s1/1700000000000.jpg?token=x`,
      "https://example.com/some/picture.jpg",
      own,
    ];
    const answer = await invoke(ada.client, "sign-image-urls", { urls });
    assert.equal(answer.status, 200);
    assert.deepEqual(Object.keys(answer.data.signed), [own]);
  });

  test("a sitter signs the guardian's plant photos only while the grant is active", async () => {
    const photo = stored("plant-images", `${ada.id}/s1/1700000000000.jpg`);
    const avatar = stored("avatars", `${ada.id}/me.jpg`);
    const signedForSam = async () =>
      Object.keys(
        (await invoke(sam.client, "sign-image-urls", { urls: [photo, avatar] })).data.signed,
      );

    assert.deepEqual(await signedForSam(), []);
    await backend.sql(
      `insert into public.plant_sitter_grants
         (guardian_user_id, sitter_user_id, sitter_email, status, expires_at)
       values ($1, $2, $3, 'active', now() + interval '1 day')`,
      [ada.id, sam.id, sam.email.toLowerCase()],
    );
    assert.deepEqual(await signedForSam(), [photo]);
    await backend.sql(
      "update public.plant_sitter_grants set status = 'revoked', revoked_at = now() where sitter_user_id = $1",
      [sam.id],
    );
    assert.deepEqual(await signedForSam(), []);
  });

  const refused = [
    { name: "no list", body: {}, error: "urls must be a list" },
    { name: "a text instead of a list", body: { urls: "x" }, error: "urls must be a list" },
    {
      name: "a list holding a number",
      body: { urls: [1] },
      error: "urls must be a list of addresses",
    },
    {
      name: "more than 200 addresses",
      body: { urls: Array.from({ length: 201 }, (_, i) => `https://x/plant-images/u/${i}.jpg`) },
      error: "urls may hold at most 200 addresses",
    },
  ];
  for (const { name, body, error } of refused) {
    test(`${name} is 400`, async () => {
      const answer = await invoke(ada.client, "sign-image-urls", body);
      assert.equal(answer.status, 400);
      assert.deepEqual(answer.error, { error });
    });
  }

  test("an empty list signs nothing", async () => {
    assert.deepEqual((await invoke(ada.client, "sign-image-urls", { urls: [] })).data, {
      signed: {},
    });
  });
});

describe("attach-avatar", () => {
  test("stores the picture in the caller's avatars folder and answers its stored address", async () => {
    const picture = jpeg("avatar picture", 2048);
    const answer = await invoke(ada.client, "attach-avatar", { imageBase64: dataAddress(picture) });
    assert.equal(answer.status, 200);
    assert.equal(answer.data.success, true);
    const prefix = `${backend.url}/storage/v1/object/public/avatars/${ada.id}/`;
    assert.ok(answer.data.url.startsWith(prefix), answer.data.url);
    const path = answer.data.url.slice(prefix.length - `${ada.id}/`.length);
    const down = await ada.client.storage.from("avatars").download(path);
    assert.equal(down.error, null);
    assert.deepEqual(Buffer.from(await down.data.arrayBuffer()), picture);
    assert.equal(down.data.type, "image/jpeg");

    const signed = await invoke(ada.client, "sign-image-urls", { urls: [answer.data.url] });
    assert.ok(signed.data.signed[answer.data.url]);
    const other = await ben.client.storage.from("avatars").download(path);
    assert.ok(other.error, "another account cannot read it");
  });

  test("bare base64 is taken as well, and each upload gets its own name", async () => {
    const first = await invoke(ada.client, "attach-avatar", {
      imageBase64: jpeg("a").toString("base64"),
    });
    const second = await invoke(ada.client, "attach-avatar", {
      imageBase64: jpeg("a").toString("base64"),
    });
    assert.equal(first.status, 200);
    assert.equal(second.status, 200);
    assert.notEqual(first.data.url, second.data.url);
  });

  const refused = [
    { name: "no image", body: {}, error: "imageBase64 is required" },
    {
      name: "not base64",
      body: { imageBase64: "data:image/jpeg;base64,***" },
      error: "imageBase64 is not base64",
    },
    {
      name: "a PNG",
      body: { imageBase64: Buffer.from("\x89PNG\r\n\x1a\n....", "latin1").toString("base64") },
      error: "imageBase64 is not a JPEG image",
    },
  ];
  for (const { name, body, error } of refused) {
    test(`${name} is 400`, async () => {
      const answer = await invoke(ada.client, "attach-avatar", body);
      assert.equal(answer.status, 400);
      assert.deepEqual(answer.error, { error });
    });
  }
});

describe("attach-feedback-image", () => {
  test("stores the screenshot and answers its path for the feedback row", async () => {
    const shot = jpeg("screenshot", 4096);
    const answer = await invoke(ada.client, "attach-feedback-image", {
      imageBase64: dataAddress(shot),
    });
    assert.equal(answer.status, 200);
    assert.equal(answer.data.success, true);
    assert.match(answer.data.path, new RegExp(`^${ada.id}/\\d+-[A-Za-z0-9_-]+\\.jpg$`));
    const down = await ada.client.storage.from("feedback-images").download(answer.data.path);
    assert.equal(down.error, null);
    assert.deepEqual(Buffer.from(await down.data.arrayBuffer()), shot);

    const inserted = await ada.client
      .from("user_feedback")
      .insert({
        user_id: ada.id,
        user_email: ada.email,
        source_page: "/guardian",
        category: "bug_report",
        subject: "Screenshot attached",
        description: "The attached screenshot shows the problem.",
        image_urls: [answer.data.path],
      })
      .select("id")
      .single();
    assert.equal(inserted.error, null);
  });

  test("a screenshot over 20 MB is 413; exactly 20 MB is taken", async () => {
    const limit = 20 * 1024 * 1024;
    const over = await invoke(ada.client, "attach-feedback-image", {
      imageBase64: jpeg("", limit - 10).toString("base64"),
    });
    assert.equal(over.status, 413);
    assert.deepEqual(over.error, { error: "The image is too large" });

    const exactly = await post(backend, "attach-feedback-image", {
      token: ada.token,
      body: JSON.stringify({ imageBase64: jpeg("", limit - 11).toString("base64") }),
    });
    assert.equal(exactly.status, 200);
  });
});
