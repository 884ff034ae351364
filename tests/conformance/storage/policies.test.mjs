// Bucket rules written the way a hosted project writes them: the path helpers read an object's
// folders, file name and extension, and a bucket added later reaches nobody until a policy names
// it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;

before(async () => {
  const started = await startWithUsers();
  backend = started.backend;
  ({ ada, ben } = started.users);
});

after(async () => {
  await backend?.stop();
});

describe("the path helpers", () => {
  const cases = [
    { name: "u1/photos/leaf.tar.gz", folders: ["u1", "photos"], file: "leaf.tar.gz", ext: "gz" },
    { name: "leaf.png", folders: [], file: "leaf.png", ext: "png" },
    { name: "u1/README", folders: ["u1"], file: "README", ext: "" },
    { name: "u1/v1.2/png", folders: ["u1", "v1.2"], file: "png", ext: "" },
    { name: "u1/.hidden", folders: ["u1"], file: ".hidden", ext: "hidden" },
    { name: "u1/trailing.", folders: ["u1"], file: "trailing.", ext: "" },
  ];
  for (const { name, folders, file, ext } of cases) {
    test(`read ${name}`, async () => {
      const [row] = await backend.sql(
        `select storage.foldername($1) as folders, storage.filename($1) as file,
                storage.extension($1) as ext`,
        [name],
      );
      assert.deepEqual(row, { folders, file, ext });
    });
  }
});

describe("a bucket made later", () => {
  test("refuses its owner's folder until a policy grants it, then reaches only that", async () => {
    await backend.sql(
      "insert into storage.buckets (id, name, public) values ('receipts', 'receipts', false)",
    );
    const path = `${ada.id}/2026/fern.txt`;
    const body = Buffer.from("one fern, potted");
    const refused = await ada.client.storage.from("receipts").upload(path, body);
    assert.equal(refused.error?.status, 403);

    await backend.sql(`
      create policy "Own receipts" on storage.objects for all to authenticated
        using (bucket_id = 'receipts' and (storage.foldername(name))[1] = (select auth.uid())::text)
        with check (bucket_id = 'receipts'
                    and (storage.foldername(name))[1] = (select auth.uid())::text
                    and storage.extension(name) = 'txt');
    `);
    assert.equal((await ada.client.storage.from("receipts").upload(path, body)).error, null);
    const read = await ada.client.storage.from("receipts").download(path);
    assert.equal(await read.data.text(), "one fern, potted");
    const wrongKind = await ada.client.storage.from("receipts").upload(`${ada.id}/x.exe`, body);
    assert.equal(wrongKind.error?.status, 403);
    assert.equal((await ben.client.storage.from("receipts").download(path)).error?.status, 404);
    const planted = await ben.client.storage.from("receipts").upload(`${ada.id}/b.txt`, body);
    assert.equal(planted.error?.status, 403);
  });

  test("takes uploads under an INSERT policy alone, without reading them back", async () => {
    await backend.sql(`
      insert into storage.buckets (id, name, public) values ('drop-box', 'drop-box', false);
      create policy "Drop only" on storage.objects for insert to authenticated
        with check (bucket_id = 'drop-box'
                    and (storage.foldername(name))[1] = (select auth.uid())::text);
    `);
    const box = ada.client.storage.from("drop-box");
    const path = `${ada.id}/note.txt`;
    const sent = await box.upload(path, Buffer.from("water on friday"));
    assert.equal(sent.error, null);
    assert.equal(sent.data.path, path);
    assert.equal((await box.download(path)).error?.status, 404);
    const [row] = await backend.sql(
      "select owner::text, metadata->>'size' as size from storage.objects where name = $1",
      [path],
    );
    assert.deepEqual(row, { owner: ada.id, size: "15" });
  });

  test("leaves our own buckets as they were", async () => {
    for (const bucket of ["plant-images", "avatars", "feedback-images"]) {
      const path = `${ada.id}/kept.jpg`;
      const mine = await ada.client.storage.from(bucket).upload(path, Buffer.from("jpeg"));
      assert.equal(mine.error, null, bucket);
      assert.equal((await ben.client.storage.from(bucket).download(path)).error?.status, 404);
      const top = await ada.client.storage
        .from(bucket)
        .upload(`top-${bucket}.jpg`, Buffer.from("x"));
      assert.equal(top.error?.status, 403, bucket);
    }
  });
});
