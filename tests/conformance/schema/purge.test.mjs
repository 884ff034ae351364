// The schema on an empty database and again on a restart, and the purge of archived
// specimens: 30 days after archiving a specimen goes with everything that hangs off it and with
// its photos, both when the service role runs the purge and when the backend's own job runs it
// at start.
import assert from "node:assert/strict";
import { rm } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { makeTempRoot } from "../lib/backend.mjs";
import { addSpecimen, signUp, startSchemaBackend } from "./support.mjs";

const schemaFiles = [
  "0004_internal.sql",
  "0005_catalogues.sql",
  "0006_reference_data.sql",
  "0007_profiles.sql",
  "0008_account_tables.sql",
  "0009_plant_sitter_grants.sql",
  "0010_specimens.sql",
  "0011_care.sql",
  "0012_sensors.sql",
  "0013_notifications.sql",
  "0014_account_procedures.sql",
  "0015_plant_sitting_procedures.sql",
  "0016_care_plan.sql",
  "0017_archive_purge.sql",
  "0018_revoke_refusal.sql",
];

const day = 86_400_000;
const daysAgo = (days) => new Date(Date.now() - days * day).toISOString();

let root;
let backend;
let owner;

before(async () => {
  root = await makeTempRoot();
  backend = await startSchemaBackend({ dataDir: join(root, "data") });
  owner = await signUp(backend, "keeper");
});

after(async () => {
  await backend?.stop();
  if (root) await rm(root, { recursive: true, force: true });
});

// An archived specimen of the owner with a care log, a signal and a photo (and its thumbnail)
// in its folder: uploaded through the storage interface, or (`upload` false) only recorded in
// the object table, as the procedure reads nothing else.
async function archivedWithPhoto(days, { upload = true } = {}) {
  const id = await addSpecimen(backend, owner.id, { archived_at: daysAgo(days) });
  await backend.sql(
    "insert into public.care_logs (specimen_id, action_type) values ($1, 'water')",
    [id],
  );
  await backend.sql(
    "insert into public.notifications (user_id, type, specimen_id) values ($1, 'water', $2)",
    [owner.id, id],
  );
  for (const name of ["1700000000000.jpg", "1700000000000_thumb.jpg"]) {
    const path = `${owner.id}/${id}/${name}`;
    if (upload) {
      const { error } = await owner.client.storage
        .from("plant-images")
        .upload(path, new Uint8Array([1, 2, 3]), { contentType: "image/jpeg" });
      assert.equal(error, null);
    } else {
      await backend.sql(
        `insert into storage.objects (bucket_id, name, owner, version)
         values ('plant-images', $1, $2, gen_random_uuid())`,
        [path, owner.id],
      );
    }
  }
  return id;
}

async function remaining(id) {
  const [row] = await backend.sql(
    `select (select count(*) from public.specimens_v4 where id = $1)::int as specimens,
            (select count(*) from public.care_logs where specimen_id = $1)::int as logs,
            (select count(*) from public.notifications where specimen_id = $1)::int as signals,
            (select count(*) from storage.objects
              where bucket_id = 'plant-images' and name like $2 || '/%')::int as photos`,
    [id, `${owner.id}/${id}`],
  );
  return row;
}

const kept = { specimens: 1, logs: 1, signals: 1, photos: 2 };
const gone = { specimens: 0, logs: 0, signals: 0, photos: 0 };

describe("the schema", () => {
  test("applies to an empty database, each file once and in order", async () => {
    const applied = [...backend.log().matchAll(/applied the migration (\S+)/g)].map((m) => m[1]);
    const ours = applied.filter((name) => schemaFiles.includes(name));
    assert.deepEqual(ours, schemaFiles);
  });

  test("offers the procedures with their argument names", async () => {
    const { error } = await owner.client.rpc("merge_notification_preferences", { patch: {} });
    assert.equal(error.code, "PGRST202");
    assert.match(error.message, /merge_notification_preferences\(patch\)/);
  });
});

describe("the purge of archived specimens", () => {
  test("is not open to users", async () => {
    const { error } = await owner.client.rpc("purge_archived_specimens", { p_retention_days: 30 });
    assert.equal(error.code, "42501");
  });

  test("removes what was archived more than 30 days ago and answers its photos", async () => {
    const old = await archivedWithPhoto(31, { upload: false });
    const recent = await archivedWithPhoto(29, { upload: false });
    const live = await addSpecimen(backend, owner.id);

    const { data, error } = await backend
      .serviceClient()
      .rpc("purge_archived_specimens", { p_retention_days: 30 });
    assert.equal(error, null);
    assert.deepEqual(data, [
      { bucket: "plant-images", path: `${owner.id}/${old}/1700000000000.jpg` },
      { bucket: "plant-images", path: `${owner.id}/${old}/1700000000000_thumb.jpg` },
    ]);
    // The procedure leaves the files to the backend's job; only the rows are gone here.
    assert.deepEqual(await remaining(old), { ...gone, photos: 2 });
    assert.deepEqual(await remaining(recent), kept);
    assert.equal((await remaining(live)).specimens, 1);
  });

  test("runs when the backend starts, photos included, and a restart applies no migration", async () => {
    const old = await archivedWithPhoto(45);
    const recent = await archivedWithPhoto(29);
    await backend.stop();
    backend = await startSchemaBackend({ dataDir: join(root, "data") });

    assert.doesNotMatch(backend.log(), /applied the migration/);
    // The job runs beside the server's start; its log line tells when it is done.
    for (let waited = 0; !/archive purge: /.test(backend.log()); waited += 1) {
      assert.ok(waited < 1200, `the purge did not run:\n${backend.log()}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.match(backend.log(), /archive purge: removed \d+ photos\n/);
    assert.deepEqual(await remaining(old), gone);
    assert.deepEqual(await remaining(recent), kept);
    // The owner's client still points at the stopped backend's port.
    const listed = await backend
      .serviceClient()
      .storage.from("plant-images")
      .list(`${owner.id}/${recent}`);
    assert.equal(listed.error, null);
    assert.equal(listed.data.length, 2);
  });
});
