// The specimen functions: attaching a photo (stored objects, the plant_images row and the cover,
// all or nothing), deleting one (objects, row, its photo care log, a new cover), and asking for a
// calibration, for the owner, another account, a sitter and bodies that are not pictures.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { tinyJpeg, tinyPng } from "./pictures.mjs";
import { dataAddress, invoke, post, signUp, startWithUsers } from "./support.mjs";

let backend;
let ada;
let ben;
let sam;

const limit = 20 * 1024 * 1024;
const unknownId = "00000000-0000-4000-8000-000000000000";

before(async () => {
  ({
    backend,
    users: { ada, ben, sam },
  } = await startWithUsers(["ada", "ben", "sam"]));
  await backend.sql(
    `insert into public.plant_sitter_grants
       (guardian_user_id, sitter_user_id, sitter_email, status, expires_at)
     values ($1, $2, $3, 'active', now() + interval '1 day')`,
    [ada.id, sam.id, sam.email.toLowerCase()],
  );
});

after(async () => {
  await backend?.stop();
});

async function newSpecimen(user = ada, fields = {}) {
  const { data, error } = await user.client
    .from("specimens_v4")
    .insert({ user_id: user.id, display_name: "Monstera", ...fields })
    .select("id")
    .single();
  assert.equal(error, null);
  return data.id;
}

async function attach(user, body) {
  return invoke(user.client, "attach-specimen-photo", body);
}

async function attached(plantId, fields = {}) {
  const answer = await attach(ada, {
    plantId,
    imageBase64: dataAddress(tinyJpeg()),
    thumbBase64: dataAddress(tinyJpeg()),
    ...fields,
  });
  assert.equal(answer.status, 200, JSON.stringify(answer.error));
  return answer.data;
}

// Everything stored in a folder of "plant-images": path → content type.
async function objectsIn(folder) {
  const rows = await backend.sql(
    `select name, metadata->>'mimetype' as type from storage.objects
     where bucket_id = 'plant-images' and name like $1 || '/%' order by name`,
    [folder],
  );
  return Object.fromEntries(rows.map((row) => [row.name, row.type]));
}

async function photoRows(plantId) {
  return backend.sql(
    `select id, user_id, image_url, caption from public.plant_images
     where specimen_id::text = $1 order by taken_at`,
    [plantId],
  );
}

async function coverOf(plantId) {
  const [row] = await backend.sql("select image_url from public.specimens_v4 where id = $1", [
    plantId,
  ]);
  return row.image_url;
}

const pathOf = (url) => url.slice(url.indexOf("/plant-images/") + "/plant-images/".length);
const thumbOf = (path) => path.replace(/\.jpg$/, "_thumb.jpg");

// Makes the database refuse one statement for as long as `work` runs, as a failure halfway.
async function whileRefusing(table, timing, condition, work) {
  await backend.sql(
    `create function public.refuse_for_test() returns trigger language plpgsql as $$
     begin raise exception 'refused for the test'; end $$`,
  );
  await backend.sql(
    `create trigger refuse_for_test ${timing} on ${table} for each row when (${condition})
     execute function public.refuse_for_test()`,
  );
  try {
    return await work();
  } finally {
    await backend.sql(`drop trigger refuse_for_test on ${table}`);
    await backend.sql("drop function public.refuse_for_test()");
  }
}

describe("attach-specimen-photo", () => {
  test("stores photo and thumbnail, lists the photo and makes it the cover", async () => {
    const plantId = await newSpecimen();
    const reply = await attached(plantId);
    assert.deepEqual(Object.keys(reply).sort(), ["imageId", "success", "url"]);
    assert.equal(reply.success, true);
    const prefix = `${backend.url}/storage/v1/object/public/plant-images/${ada.id}/${plantId}/`;
    assert.ok(reply.url.startsWith(prefix), reply.url);
    assert.match(reply.url.slice(prefix.length), /^\d{13}\.jpg$/);

    const path = pathOf(reply.url);
    assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {
      [path]: "image/jpeg",
      [thumbOf(path)]: "image/jpeg",
    });
    const down = await ada.client.storage.from("plant-images").download(path);
    assert.equal(down.error, null);
    assert.deepEqual(Buffer.from(await down.data.arrayBuffer()), tinyJpeg());

    assert.deepEqual(await photoRows(plantId), [
      { id: reply.imageId, user_id: ada.id, image_url: reply.url, caption: "Progress photo" },
    ]);
    assert.equal(await coverOf(plantId), reply.url);

    // The page shows it through a signed address, as it does every stored photo.
    const signed = await invoke(ada.client, "sign-image-urls", { urls: [reply.url] });
    const served = await fetch(signed.data.signed[reply.url]);
    assert.equal(served.status, 200);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), tinyJpeg());
  });

  test("a PNG keeps its content type; setCover false and a caption are honoured", async () => {
    const plantId = await newSpecimen();
    const cover = await attached(plantId);
    const reply = await attached(plantId, {
      imageBase64: tinyPng().toString("base64"),
      thumbBase64: undefined,
      caption: "Leaf close-up",
      setCover: false,
    });
    const path = pathOf(reply.url);
    assert.match(path, /\.jpg$/);
    const stored = await objectsIn(`${ada.id}/${plantId}`);
    assert.equal(stored[path], "image/png");
    assert.equal(stored[thumbOf(path)], undefined);
    assert.equal(await coverOf(plantId), cover.url);
    assert.deepEqual(
      (await photoRows(plantId)).map((row) => row.caption),
      ["Progress photo", "Leaf close-up"],
    );
  });

  test("uploads at the same moment never replace one another", async () => {
    const plantId = await newSpecimen();
    const replies = await Promise.all(Array.from({ length: 6 }, () => attached(plantId)));
    const urls = new Set(replies.map((reply) => reply.url));
    assert.equal(urls.size, 6);
    assert.equal(Object.keys(await objectsIn(`${ada.id}/${plantId}`)).length, 12);
    assert.equal((await photoRows(plantId)).length, 6);
  });

  const notFound = { error: "Specimen not found", code: "specimen_not_found" };
  const refusedSpecimens = [
    { name: "another account's specimen", who: () => ben, plant: () => newSpecimen(ada) },
    { name: "an unknown specimen", who: () => ben, plant: async () => unknownId },
    { name: "a malformed id", who: () => ben, plant: async () => "not-a-uuid" },
    {
      name: "an archived specimen of the guardian, for the sitter",
      who: () => sam,
      plant: () => newSpecimen(ada, { archived_at: new Date().toISOString() }),
    },
  ];
  for (const { name, who, plant } of refusedSpecimens) {
    test(`${name} is 404 like any other, with nothing stored`, async () => {
      const plantId = await plant();
      const answer = await attach(who(), { plantId, imageBase64: dataAddress(tinyJpeg()) });
      assert.equal(answer.status, 404);
      assert.deepEqual(answer.error, notFound);
      assert.deepEqual(await objectsIn(`${who().id}/${plantId}`), {});
      assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {});
      assert.deepEqual(await photoRows(plantId), []);
    });
  }

  test("a sitter with an active grant cannot add photos to the guardian's specimen", async () => {
    const plantId = await newSpecimen(ada);
    const seen = await sam.client.from("specimens_v4").select("id").eq("id", plantId);
    assert.equal(seen.data.length, 1, "the sitter does see the specimen");
    const answer = await attach(sam, { plantId, imageBase64: dataAddress(tinyJpeg()) });
    assert.equal(answer.status, 403);
    assert.deepEqual(answer.error, { error: "Forbidden", code: "forbidden" });
    assert.deepEqual(await objectsIn(sam.id), {});
    assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {});
    assert.deepEqual(await photoRows(plantId), []);
  });

  const refusedBodies = [
    {
      name: "text instead of a picture",
      body: { imageBase64: Buffer.from("just some words").toString("base64") },
      status: 415,
      error: { error: "imageBase64 is not a JPEG or PNG image", code: "unsupported_image" },
    },
    {
      name: "a GIF",
      body: { imageBase64: Buffer.from("GIF89a\x01\x00\x01\x00", "latin1").toString("base64") },
      status: 415,
      error: { error: "imageBase64 is not a JPEG or PNG image", code: "unsupported_image" },
    },
    {
      name: "a good photo with a thumbnail that is no picture",
      body: {
        imageBase64: dataAddress(tinyJpeg()),
        thumbBase64: Buffer.from("<svg/>").toString("base64"),
      },
      status: 415,
      error: { error: "thumbBase64 is not a JPEG or PNG image", code: "unsupported_image" },
    },
    {
      name: "an empty picture",
      body: { imageBase64: "data:image/jpeg;base64," },
      status: 400,
      error: { error: "imageBase64 is empty", code: "empty_image" },
    },
    {
      name: "text that is not base64",
      body: { imageBase64: "data:image/jpeg;base64,***" },
      status: 400,
      error: { error: "imageBase64 is not base64", code: "invalid_base64" },
    },
    {
      name: "no picture",
      body: {},
      status: 400,
      error: { error: "imageBase64 is required", code: "invalid_request" },
    },
    {
      name: "a picture over 20 MB",
      body: { imageBase64: Buffer.concat([tinyJpeg(), Buffer.alloc(limit)]).toString("base64") },
      status: 413,
      error: { error: "The image is too large", code: "image_too_large" },
    },
  ];
  for (const { name, body, status, error } of refusedBodies) {
    test(`${name} is ${status}, with nothing stored`, async () => {
      const plantId = await newSpecimen();
      const answer = await attach(ada, { plantId, ...body });
      assert.equal(answer.status, status);
      assert.deepEqual(answer.error, error);
      assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {});
      assert.deepEqual(await photoRows(plantId), []);
      assert.equal(await coverOf(plantId), null);
    });
  }

  test("a picture of exactly 20 MB is taken", async () => {
    const plantId = await newSpecimen();
    const picture = Buffer.concat([tinyJpeg(), Buffer.alloc(limit - tinyJpeg().length)]);
    const answer = await post(backend, "attach-specimen-photo", {
      token: ada.token,
      body: JSON.stringify({ plantId, imageBase64: picture.toString("base64") }),
    });
    assert.equal(answer.status, 200);
    const [row] = await backend.sql(
      "select (metadata->>'size')::bigint as size from storage.objects where name = $1",
      [pathOf(answer.json.url)],
    );
    assert.equal(Number(row.size), limit);
  });

  test("when the rows cannot be written, the stored objects are removed again", async () => {
    const plantId = await newSpecimen();
    const answer = await whileRefusing(
      "public.plant_images",
      "before insert",
      "new.caption = 'refused'",
      () =>
        attach(ada, {
          plantId,
          imageBase64: dataAddress(tinyJpeg()),
          thumbBase64: dataAddress(tinyJpeg()),
          caption: "refused",
        }),
    );
    assert.equal(answer.status, 500);
    assert.deepEqual(answer.error, { error: "Internal error", code: "internal_error" });
    assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {});
    assert.deepEqual(await photoRows(plantId), []);
    assert.equal(await coverOf(plantId), null);
  });

  test("without a signed-in user it is 401", async () => {
    const answer = await post(backend, "attach-specimen-photo", {
      token: backend.anonKey,
      body: JSON.stringify({ plantId: unknownId, imageBase64: dataAddress(tinyJpeg()) }),
    });
    assert.equal(answer.status, 401);
  });
});

describe("delete-specimen-photo", () => {
  async function photoLog(plantId, url) {
    const { data, error } = await ada.client
      .from("care_logs")
      .insert({ specimen_id: plantId, action_type: "photo", details: { frame_url: url } })
      .select("id")
      .single();
    assert.equal(error, null);
    return data.id;
  }

  async function remove(user, body) {
    return invoke(user.client, "delete-specimen-photo", body);
  }

  test("removes row, objects and photo log; the newest remaining photo becomes the cover", async () => {
    const plantId = await newSpecimen();
    const older = await attached(plantId);
    const newer = await attached(plantId);
    const otherLog = await photoLog(plantId, older.url);
    const logId = await photoLog(plantId, newer.url);
    assert.equal(await coverOf(plantId), newer.url);

    const answer = await remove(ada, { imageId: newer.imageId });
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.data, {
      success: true,
      coverUrl: older.url,
      storageRemoved: true,
      photoLogRemoved: logId,
    });
    assert.equal(await coverOf(plantId), older.url);
    assert.deepEqual(
      (await photoRows(plantId)).map((row) => row.id),
      [older.imageId],
    );
    const olderPath = pathOf(older.url);
    assert.deepEqual(Object.keys(await objectsIn(`${ada.id}/${plantId}`)), [
      olderPath,
      thumbOf(olderPath),
    ]);
    const logs = await backend.sql("select id from public.care_logs where specimen_id = $1", [
      plantId,
    ]);
    assert.deepEqual(
      logs.map((row) => row.id),
      [otherLog],
    );
  });

  test("a photo that is not the cover leaves the cover; the last one leaves none", async () => {
    const plantId = await newSpecimen();
    const aside = await attached(plantId, { setCover: false });
    const cover = await attached(plantId);
    const first = await remove(ada, { imageId: aside.imageId });
    assert.deepEqual(first.data, {
      success: true,
      coverUrl: cover.url,
      storageRemoved: true,
      photoLogRemoved: null,
    });
    const last = await remove(ada, { imageId: cover.imageId });
    assert.deepEqual(last.data, {
      success: true,
      coverUrl: null,
      storageRemoved: true,
      photoLogRemoved: null,
    });
    assert.equal(await coverOf(plantId), null);
    assert.deepEqual(await objectsIn(`${ada.id}/${plantId}`), {});
  });

  test("a listed address outside the specimen's folder is unlisted and nothing is removed", async () => {
    const plantId = await newSpecimen();
    const keptPlant = await newSpecimen();
    const kept = await attached(keptPlant);
    const { data, error } = await ada.client
      .from("plant_images")
      .insert({ user_id: ada.id, specimen_id: plantId, image_url: kept.url, caption: "copied" })
      .select("id")
      .single();
    assert.equal(error, null);
    const answer = await remove(ada, { imageId: data.id });
    assert.equal(answer.status, 200);
    assert.equal(answer.data.storageRemoved, false);
    assert.equal(Object.keys(await objectsIn(`${ada.id}/${keptPlant}`)).length, 2);
    assert.equal((await photoRows(keptPlant)).length, 1);
  });

  test("when the objects cannot be removed, the rows stay as they were", async () => {
    const plantId = await newSpecimen();
    const photo = await attached(plantId);
    const logId = await photoLog(plantId, photo.url);
    const answer = await whileRefusing(
      "storage.objects",
      "before delete",
      `old.name = '${pathOf(photo.url)}'`,
      () => remove(ada, { imageId: photo.imageId }),
    );
    assert.equal(answer.status, 500);
    assert.deepEqual(answer.error, { error: "Internal error", code: "internal_error" });
    assert.deepEqual(
      (await photoRows(plantId)).map((row) => row.id),
      [photo.imageId],
    );
    assert.equal(await coverOf(plantId), photo.url);
    const logs = await backend.sql("select id from public.care_logs where id = $1", [logId]);
    assert.equal(logs.length, 1);
    assert.equal(Object.keys(await objectsIn(`${ada.id}/${plantId}`)).length, 2);
  });

  const refused = [
    { name: "another account", who: () => ben, status: 404 },
    { name: "a sitter of the owner", who: () => sam, status: 404 },
  ];
  for (const { name, who, status } of refused) {
    test(`${name} cannot delete the photo: ${status}, and it stays`, async () => {
      const plantId = await newSpecimen();
      const photo = await attached(plantId);
      const answer = await remove(who(), { imageId: photo.imageId });
      assert.equal(answer.status, status);
      assert.deepEqual(answer.error, { error: "Photo not found", code: "photo_not_found" });
      assert.equal((await photoRows(plantId)).length, 1);
      assert.equal(Object.keys(await objectsIn(`${ada.id}/${plantId}`)).length, 2);
      assert.equal(await coverOf(plantId), photo.url);
    });
  }

  const badBodies = [
    {
      name: "no id",
      body: {},
      status: 400,
      error: { error: "imageId is required", code: "invalid_request" },
    },
    {
      name: "an unknown id",
      body: { imageId: unknownId },
      status: 404,
      error: { error: "Photo not found", code: "photo_not_found" },
    },
    {
      name: "a malformed id",
      body: { imageId: "x" },
      status: 404,
      error: { error: "Photo not found", code: "photo_not_found" },
    },
  ];
  for (const { name, body, status, error } of badBodies) {
    test(`${name} is ${status}`, async () => {
      const answer = await remove(ada, body);
      assert.equal(answer.status, status);
      assert.deepEqual(answer.error, error);
    });
  }
});

describe("calibrate-specimen", () => {
  const calibrate = (user, body) => invoke(user.client, "calibrate-specimen", body);

  // A 7-day plant in a 15 cm, 1.5 L pot, in a room of unknown light and air: the reference
  // conditions, where the model keeps the plant's own interval.
  const referenceDna = {
    baseline: { watering_interval_days: 7 },
    physical: { estimated_volume_l: 1.5, surface_diameter_cm: 15 },
  };
  const day = 24 * 60 * 60 * 1000;

  const recalibrated = async (user, plantId, userId = user.id) => {
    const answer = await post(backend, "calibrate-specimen", {
      token: user.token,
      body: JSON.stringify({ plantId, userId }),
    });
    assert.equal(answer.status, 200, JSON.stringify(answer.json));
    assert.equal(answer.json.success, true);
    return answer.json;
  };

  const shadowOf = async (user, plantId) => {
    const { data, error } = await user.client
      .from("specimen_shadow_v5")
      .select("shadow_state, vitality_score, last_calibration")
      .eq("id", plantId)
      .single();
    assert.equal(error, null);
    return data;
  };

  const logWatering = async (user, plantId, createdAt) => {
    const { data, error } = await user.client
      .from("care_logs")
      .insert({
        specimen_id: plantId,
        action_type: "water",
        notes: null,
        ...(createdAt ? { created_at: createdAt } : {}),
      })
      .select("id")
      .single();
    assert.equal(error, null);
    return data.id;
  };

  // What a recalibration moments later may not change: the model's moisture, dates and words.
  const modelView = ({ shadow_state: s }) => ({
    moisture: s.virtual_moisture,
    status: s.status,
    moistureStatus: s.moisture_status,
    nextWatering: s.next_care_events.watering,
    lastWatering: s.last_action_timestamps.watering,
    criticallyDrySince: s.critically_dry_since,
  });

  test("the owner's calibration writes the model's state and keeps what others wrote", async () => {
    const plantId = await newSpecimen(ada, {
      dna: referenceDna,
      shadow_state: {
        status: "stable",
        health_score: 100,
        disease_info: { severity: "mild" },
      },
    });
    const wateredAt = new Date(Date.now() - day).toISOString();
    await logWatering(ada, plantId, wateredAt);
    const answer = await recalibrated(ada, plantId);
    const stored = await shadowOf(ada, plantId);
    for (const [key, value] of Object.entries(answer.shadow_state)) {
      assert.deepEqual(stored.shadow_state[key], value, key);
    }
    const s = stored.shadow_state;
    assert.equal(s.health_score, 100);
    assert.deepEqual(s.disease_info, { severity: "mild" });
    assert.equal(s.stress_modifier, "mild");
    assert.equal(s.depletion_source, "model");
    assert.equal(s.current_watering_interval_days, 7);
    // Six of the seven days are left: 100 % less a day at 0.6 / 7 per day.
    assert.equal(s.virtual_moisture, 91);
    const due = Date.parse(s.next_care_events.watering) - Date.parse(wateredAt);
    assert.ok(Math.abs(due - 7 * day) < 30 * 60_000, s.next_care_events.watering);
    // The model keeps whole seconds.
    assert.equal(
      Date.parse(s.last_action_timestamps.watering),
      Math.floor(Date.parse(wateredAt) / 1000) * 1000,
    );
    assert.ok(Date.parse(stored.last_calibration) > Date.now() - 60_000);
  });

  test("a calibration judges the plant's light among its owner's places and keeps one growth snapshot a day", async () => {
    const { error: placed } = await ada.client.from("user_locations").insert([
      {
        user_id: ada.id,
        name: "Hallway",
        name_key: "hallway",
        type: "indoor",
        light_level: "low",
        is_custom: false,
      },
      { user_id: ada.id, name: "Sun Room", type: "indoor", facing: "S", is_custom: true },
    ]);
    assert.equal(placed, null);
    const plantId = await newSpecimen(ada, {
      dna: {
        ...referenceDna,
        inception_env: { location_context: "Hallway" },
        horticulture_intelligence: { light_requirement: "Bright indirect" },
        morphometrics: { height_cm: 30, leaf_count: 12 },
      },
    });
    const first = await recalibrated(ada, plantId);
    const s = first.shadow_state;
    assert.deepEqual(
      { verdict: s.lighting_assessment.verdict, sufficient: s.lighting_assessment.is_sufficient },
      { verdict: "insufficient", sufficient: false },
    );
    assert.deepEqual(s.placement_hint, {
      suggested_zone: "Sun Room",
      suggested_facing: "S",
      current_zone: "Hallway",
      current_score: 30,
      suggested_score: 95,
      required_tier: "bright",
    });
    assert.equal(s.current_height, 30);
    assert.equal(typeof s.fertilizer_recommendation.frequency, "string");
    assert.ok("next_likely_risk" in s.foresight && "next_opportunity" in s.foresight);

    await recalibrated(ada, plantId);
    const snapshots = await backend.sql(
      `select captured_on::text as day, height_cm, leaf_count
       from public.specimen_growth_snapshots where specimen_id = $1`,
      [plantId],
    );
    assert.equal(snapshots.length, 1);
    assert.deepEqual(
      { height: Number(snapshots[0].height_cm), leaves: Number(snapshots[0].leaf_count) },
      { height: 30, leaves: 12 },
    );
    const { data: read, error } = await ada.client
      .from("specimen_growth_snapshots")
      .select("captured_on")
      .eq("specimen_id", plantId);
    assert.equal(error, null);
    assert.equal(read.length, 1);
  });

  test("a watering moves the shadow and undoing it brings it back", async () => {
    const plantId = await newSpecimen(ada, { dna: referenceDna });
    await logWatering(ada, plantId, new Date(Date.now() - 10 * day).toISOString());
    await recalibrated(ada, plantId);
    const before = modelView(await shadowOf(ada, plantId));
    assert.equal(before.status, "thirsty");
    assert.ok(before.moisture < 40, JSON.stringify(before));

    const logId = await logWatering(ada, plantId);
    await recalibrated(ada, plantId);
    const watered = modelView(await shadowOf(ada, plantId));
    assert.equal(watered.moisture, 100);
    assert.equal(watered.moistureStatus, "Moist");
    assert.ok(Date.parse(watered.nextWatering) > Date.now() + 6 * day, watered.nextWatering);

    const { error } = await ada.client.from("care_logs").delete().eq("id", logId);
    assert.equal(error, null);
    await recalibrated(ada, plantId);
    assert.deepEqual(modelView(await shadowOf(ada, plantId)), before);
  });

  test("a sitter's logged watering recalibrates the guardian's plant", async () => {
    const plantId = await newSpecimen(ada, { dna: referenceDna });
    await logWatering(ada, plantId, new Date(Date.now() - 10 * day).toISOString());
    await recalibrated(ada, plantId);
    assert.equal((await shadowOf(ada, plantId)).shadow_state.status, "thirsty");
    await logWatering(sam, plantId);
    await recalibrated(sam, plantId, ada.id);
    const s = (await shadowOf(ada, plantId)).shadow_state;
    assert.equal(s.virtual_moisture, 100);
    assert.notEqual(s.status, "thirsty");
  });

  test("another account's request leaves the shadow as it was", async () => {
    const plantId = await newSpecimen(ada, { dna: referenceDna });
    const answer = await calibrate(ben, { plantId, userId: ada.id });
    assert.equal(answer.status, 404);
    const stored = await shadowOf(ada, plantId);
    assert.equal(stored.last_calibration, null);
    assert.deepEqual(stored.shadow_state, {});
  });

  test("a sitter may ask for the guardian's specimen only while the grant lasts", async () => {
    const carol = await signUp(backend, "carol");
    const dan = await signUp(backend, "dan");
    const plantId = await newSpecimen(carol);
    // As the page calls it: a direct POST with the bearer token.
    const asked = async () => {
      const { status, json } = await post(backend, "calibrate-specimen", {
        token: dan.token,
        body: JSON.stringify({ plantId, userId: carol.id }),
      });
      return { status, json };
    };
    assert.equal((await asked()).status, 404);
    await backend.sql(
      `insert into public.plant_sitter_grants
         (guardian_user_id, sitter_user_id, sitter_email, status, expires_at)
       values ($1, $2, $3, 'active', now() + interval '1 day')`,
      [carol.id, dan.id, dan.email.toLowerCase()],
    );
    const granted = await asked();
    assert.equal(granted.status, 200);
    assert.equal(granted.json.success, true);
    await backend.sql(
      "update public.plant_sitter_grants set expires_at = now() - interval '1 second' where sitter_user_id = $1",
      [dan.id],
    );
    assert.deepEqual(await asked(), {
      status: 404,
      json: { error: "Specimen not found", code: "specimen_not_found" },
    });
  });

  const refused = [
    {
      name: "no plant",
      who: () => ada,
      body: async () => ({ userId: ada.id }),
      status: 400,
      error: { error: "plant_id is required", code: "invalid_request" },
    },
    {
      name: "another account's specimen",
      who: () => ben,
      body: async () => ({ plantId: await newSpecimen(ada), userId: ada.id }),
      status: 404,
      error: { error: "Specimen not found", code: "specimen_not_found" },
    },
    {
      name: "an unknown specimen",
      who: () => ada,
      body: async () => ({ plantId: unknownId, userId: ada.id }),
      status: 404,
      error: { error: "Specimen not found", code: "specimen_not_found" },
    },
    {
      name: "a sitter naming someone other than the guardian",
      who: () => sam,
      body: async () => ({ plantId: await newSpecimen(ada), userId: sam.id }),
      status: 403,
      error: { error: "Forbidden", code: "forbidden" },
    },
    {
      name: "the owner naming another account",
      who: () => ada,
      body: async () => ({ plantId: await newSpecimen(ada), userId: ben.id }),
      status: 403,
      error: { error: "Forbidden", code: "forbidden" },
    },
  ];
  for (const { name, who, body, status, error } of refused) {
    test(`${name} is ${status}`, async () => {
      const answer = await calibrate(who(), await body());
      assert.equal(answer.status, status);
      assert.deepEqual(answer.error, error);
    });
  }
});
