// Objects through the official storage client: upload in both body forms, replace, download,
// list, info, remove, and who may do which.
import assert from "node:assert/strict";
import { readdir } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { bytesOf, objectLimit, rawRequest, startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;

before(async () => {
  ({
    backend,
    users: { ada, ben },
  } = await startWithUsers());
});

after(async () => {
  await backend?.stop();
});

const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00]);

describe("upload and download", () => {
  test("a Blob goes up as a form and comes back with its bytes, type and cache lifetime", async () => {
    const path = `${ada.id}/plant-1/1700000000000.jpg`;
    const bucket = ada.client.storage.from("plant-images");
    const up = await bucket.upload(path, new Blob([jpeg], { type: "image/jpeg" }), {
      upsert: true,
      cacheControl: "31536000",
    });
    assert.equal(up.error, null);
    assert.equal(up.data.path, path);
    assert.equal(up.data.fullPath, `plant-images/${path}`);
    assert.match(up.data.id, /^[0-9a-f-]{36}$/);

    const down = await bucket.download(path);
    assert.equal(down.error, null);
    assert.deepEqual(await bytesOf(down.data), jpeg);
    assert.equal(down.data.type, "image/jpeg");

    const raw = await fetch(`${backend.url}/storage/v1/object/plant-images/${path}`, {
      headers: { apikey: backend.anonKey, Authorization: `Bearer ${ada.token}` },
    });
    assert.equal(raw.status, 200);
    assert.equal(raw.headers.get("cache-control"), "max-age=31536000");
    assert.ok(raw.headers.get("etag"));
  });

  test("bare bytes keep the content type they were sent with", async () => {
    const path = `${ada.id}/notes/hello.txt`;
    const bucket = ada.client.storage.from("plant-images");
    const up = await bucket.upload(path, Buffer.from("grüne Blätter"), {
      contentType: "text/plain; charset=utf-8",
    });
    assert.equal(up.error, null);
    const down = await bucket.download(path);
    assert.equal(await down.data.text(), "grüne Blätter");
    // The Blob spells the type in its normal form; info below shows it as stored.
    assert.equal(down.data.type, "text/plain;charset=utf-8");

    const info = await bucket.info(path);
    assert.equal(info.error, null);
    assert.equal(info.data.name, path);
    assert.equal(info.data.size, Buffer.byteLength("grüne Blätter"));
    assert.equal(info.data.contentType, "text/plain; charset=utf-8");
    assert.equal((await bucket.exists(path)).data, true);
    assert.equal((await bucket.exists(`${ada.id}/notes/missing.txt`)).data, false);
  });

  test("an existing object is replaced only with upsert (or by update)", async () => {
    const path = `${ada.id}/plant-2/cover.jpg`;
    const bucket = ada.client.storage.from("plant-images");
    assert.equal((await bucket.upload(path, Buffer.from("first"))).error, null);

    const again = await bucket.upload(path, Buffer.from("second"));
    assert.equal(again.error?.status, 409);
    assert.equal(again.error?.statusCode, "409");
    assert.equal(await (await bucket.download(path)).data.text(), "first");

    assert.equal((await bucket.upload(path, Buffer.from("third"), { upsert: true })).error, null);
    assert.equal(await (await bucket.download(path)).data.text(), "third");
    assert.equal((await bucket.update(path, Buffer.from("fourth"))).error, null);
    assert.equal(await (await bucket.download(path)).data.text(), "fourth");

    // Each replacement drops the bytes it replaced: one file per object is left.
    const files = await readdir(join(backend.dataDir, "storage", "plant-images"));
    const rows = await backend.sql(
      "select count(*)::int as n from storage.objects where bucket_id = 'plant-images'",
    );
    assert.equal(files.length, rows[0].n);
  });

  test("an upload over the size limit is refused with 413 and leaves nothing behind", async () => {
    const path = `${ada.id}/plant-3/huge.jpg`;
    const bucket = ada.client.storage.from("plant-images");
    for (const body of [Buffer.alloc(objectLimit + 1), new Blob([Buffer.alloc(objectLimit + 1)])]) {
      const up = await bucket.upload(path, body);
      assert.equal(up.error?.status, 413);
      assert.equal(up.error?.statusCode, "413");
      assert.match(up.error.message, /maximum allowed size/);
    }
    assert.equal((await bucket.upload(path, Buffer.alloc(objectLimit))).error, null);
    const incoming = await readdir(join(backend.dataDir, "storage", ".incoming"));
    assert.deepEqual(incoming, []);
  });

  test("an unknown bucket is a 404 and makes no folder", async () => {
    const up = await ada.client.storage.from("no-such-bucket").upload(`${ada.id}/x.jpg`, jpeg);
    assert.equal(up.error?.status, 404);
    const folders = await readdir(join(backend.dataDir, "storage"));
    assert.ok(!folders.includes("no-such-bucket"));
  });
});

describe("list and remove", () => {
  test("a folder lists its objects and sub-folders, with limit, offset, order and search", async () => {
    const bucket = ada.client.storage.from("plant-images");
    const folder = `${ada.id}/plant-list`;
    for (const name of ["b.jpg", "a.jpg", "c_thumb.jpg", "deeper/x.jpg", "deeper/y.jpg"]) {
      assert.equal(
        (await bucket.upload(`${folder}/${name}`, jpeg, { contentType: "image/jpeg" })).error,
        null,
      );
    }
    const all = await bucket.list(folder, { limit: 1000 });
    assert.equal(all.error, null);
    assert.deepEqual(
      all.data.map((entry) => entry.name),
      ["a.jpg", "b.jpg", "c_thumb.jpg", "deeper"],
    );
    const deeper = all.data.find((entry) => entry.name === "deeper");
    assert.equal(deeper.id, null);
    const file = all.data.find((entry) => entry.name === "a.jpg");
    assert.equal(file.metadata.mimetype, "image/jpeg");
    assert.equal(file.metadata.size, jpeg.length);

    const page = await bucket.list(folder, { limit: 2, offset: 1 });
    assert.deepEqual(
      page.data.map((entry) => entry.name),
      ["b.jpg", "c_thumb.jpg"],
    );
    const backwards = await bucket.list(`${folder}/`, {
      sortBy: { column: "name", order: "desc" },
    });
    assert.deepEqual(
      backwards.data.map((entry) => entry.name),
      ["deeper", "c_thumb.jpg", "b.jpg", "a.jpg"],
    );
    const searched = await bucket.list(folder, { search: "C_" });
    assert.deepEqual(
      searched.data.map((entry) => entry.name),
      ["c_thumb.jpg"],
    );

    const bad = await bucket.list(folder, {
      sortBy: { column: "name; drop table storage.objects" },
    });
    assert.equal(bad.error?.status, 400);
  });

  test("remove takes many paths, answers those removed, and the files go too", async () => {
    const bucket = ada.client.storage.from("plant-images");
    const folder = `${ada.id}/plant-remove`;
    const paths = [`${folder}/1.jpg`, `${folder}/1_thumb.jpg`, `${folder}/2.jpg`];
    for (const path of paths) assert.equal((await bucket.upload(path, jpeg)).error, null);
    const before = (await readdir(join(backend.dataDir, "storage", "plant-images"))).length;

    const listed = await bucket.list(folder, { limit: 1000 });
    const removed = await bucket.remove([
      ...listed.data.map((entry) => `${folder}/${entry.name}`),
      `${folder}/never.jpg`,
    ]);
    assert.equal(removed.error, null);
    assert.deepEqual(removed.data.map((entry) => entry.name).sort(), [...paths].sort());
    assert.deepEqual((await bucket.list(folder)).data, []);
    assert.equal((await bucket.download(paths[0])).error?.status, 404);
    const after = (await readdir(join(backend.dataDir, "storage", "plant-images"))).length;
    assert.equal(before - after, 3);
  });
});

describe("who may reach an object", () => {
  test("another user can neither read, list, overwrite, remove nor sign it", async () => {
    const path = `${ada.id}/private/secret.jpg`;
    assert.equal((await ada.client.storage.from("plant-images").upload(path, jpeg)).error, null);
    const theirs = ben.client.storage.from("plant-images");

    assert.equal((await theirs.download(path)).error?.status, 404);
    assert.deepEqual((await theirs.list(`${ada.id}/private`)).data, []);
    const overwrite = await theirs.upload(path, Buffer.from("ben was here"), { upsert: true });
    assert.equal(overwrite.error?.status, 403);
    assert.deepEqual((await theirs.remove([path])).data, []);
    assert.equal((await theirs.createSignedUrl(path, 60)).error?.status, 404);
    const many = await theirs.createSignedUrls([path], 60);
    assert.equal(many.data[0].signedUrl, null);
    assert.ok(many.data[0].error);

    // Writing into someone else's folder is refused too, and leaves no file.
    const files = (await readdir(join(backend.dataDir, "storage", "plant-images"))).length;
    const planted = await theirs.upload(`${ada.id}/private/planted.jpg`, jpeg);
    assert.equal(planted.error?.status, 403);
    assert.equal((await readdir(join(backend.dataDir, "storage", "plant-images"))).length, files);
    assert.equal(
      await (
        await ada.client.storage.from("plant-images").download(path)
      ).data.size,
      jpeg.length,
    );
  });

  test("the anonymous key reaches no private object", async () => {
    const path = `${ada.id}/private/anon.jpg`;
    assert.equal((await ada.client.storage.from("avatars").upload(path, jpeg)).error, null);
    const anon = backend.client().storage.from("avatars");
    assert.equal((await anon.download(path)).error?.status, 404);
    assert.equal((await anon.upload(`${ada.id}/x.jpg`, jpeg)).error?.status, 403);
    assert.deepEqual((await anon.list(ada.id)).data, []);
    assert.equal((await anon.createSignedUrl(path, 60)).error?.status, 404);
    const publicAddress = anon.getPublicUrl(path).data.publicUrl;
    assert.equal((await fetch(publicAddress)).status, 404);
  });

  test("a forged or expired bearer token is refused in the storage error shape", async () => {
    const forged = `${ada.token.slice(0, -4)}AAAA`;
    const answer = await rawRequest(backend, `/storage/v1/object/plant-images/${ada.id}/x.jpg`, {
      headers: { apikey: backend.anonKey, Authorization: `Bearer ${forged}` },
    });
    assert.equal(answer.status, 401);
    assert.equal(answer.json.statusCode, "401");
    assert.equal(typeof answer.json.error, "string");
    assert.equal(typeof answer.json.message, "string");
  });

  test("the service role reaches everything and shipped pictures are public", async () => {
    const service = backend.serviceClient().storage;
    const path = "monstera-deliciosa-480.webp";
    const up = await service.from("field-guide").upload(path, Buffer.from("RIFFwebp"), {
      contentType: "image/webp",
    });
    assert.equal(up.error, null);
    const address = backend.client().storage.from("field-guide").getPublicUrl(path).data.publicUrl;
    const answer = await fetch(address);
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get("content-type"), "image/webp");
    assert.equal(await answer.text(), "RIFFwebp");

    // Users may not write shipped pictures.
    assert.equal(
      (await ada.client.storage.from("field-guide").upload(`${ada.id}/x.webp`, jpeg)).error?.status,
      403,
    );
    const theirs = await service.from("plant-images").list(ada.id);
    assert.ok(theirs.data.some((entry) => entry.name === "private"));
  });

  test("the buckets are listed, the public one marked", async () => {
    const listed = await ada.client.storage.listBuckets();
    assert.equal(listed.error, null);
    const byId = Object.fromEntries(listed.data.map((bucket) => [bucket.id, bucket.public]));
    // Other parts of the backend may add buckets of their own.
    assert.equal(byId.avatars, false);
    assert.equal(byId["field-guide"], true);
    assert.equal(byId["plant-images"], false);
    assert.equal((await ada.client.storage.getBucket("avatars")).data.public, false);
    assert.equal((await ada.client.storage.getBucket("nothing")).error?.status, 404);
  });
});

describe("path attacks", () => {
  const cases = [
    ["a parent segment", (id) => `${id}/../${id}/x.jpg`],
    ["an escaped parent segment", (id) => `${id}/%2e%2e/x.jpg`],
    ["a current segment", (id) => `${id}/./x.jpg`],
    ["an absolute path", (id) => `/${id}/x.jpg`],
    ["an empty segment", (id) => `${id}//x.jpg`],
    ["a NUL byte", (id) => `${id}/x%00.jpg`],
    ["a line break", (id) => `${id}/x%0d%0aSet-Cookie:%20a=b.jpg`],
    ["invalid UTF-8", (id) => `${id}/x%ff.jpg`],
  ];
  for (const [label, pathOf] of cases) {
    test(`${label} is refused with 400 and stores nothing`, async () => {
      const before = await backend.sql("select count(*)::int as n from storage.objects");
      for (const method of ["POST", "PUT"]) {
        const answer = await rawRequest(
          backend,
          `/storage/v1/object/plant-images/${pathOf(ada.id)}`,
          {
            method,
            headers: {
              apikey: backend.anonKey,
              Authorization: `Bearer ${ada.token}`,
              "Content-Type": "image/jpeg",
            },
            body: jpeg,
          },
        );
        assert.equal(answer.status, 400, answer.text);
      }
      const read = await rawRequest(backend, `/storage/v1/object/plant-images/${pathOf(ada.id)}`, {
        headers: { apikey: backend.anonKey, Authorization: `Bearer ${ada.token}` },
      });
      assert.equal(read.status, 400);
      const after = await backend.sql("select count(*)::int as n from storage.objects");
      assert.equal(after[0].n, before[0].n);
    });
  }

  test("a bad path in a removal or signing list is refused as a whole", async () => {
    const bucket = ada.client.storage.from("plant-images");
    assert.equal((await bucket.remove([`${ada.id}/a.jpg`, `${ada.id}/../x`])).error?.status, 400);
    const signed = await bucket.createSignedUrls([`${ada.id}/../x`], 60);
    assert.equal(signed.data[0].signedUrl, null);
  });

  test("header values stored with an object cannot carry a line break", async () => {
    const answer = await rawRequest(backend, `/storage/v1/object/plant-images/${ada.id}/h.jpg`, {
      method: "POST",
      headers: {
        apikey: backend.anonKey,
        Authorization: `Bearer ${ada.token}`,
        "Content-Type": "multipart/form-data; boundary=b",
      },
      body: '--b\r\nContent-Disposition: form-data; name=""; filename="x"\r\nContent-Type: image/jpeg\u0001x\r\n\r\nbytes\r\n--b--',
    });
    assert.equal(answer.status, 400);
  });
});
