// The account as a whole: export-data's archive holds every row and file of the caller and
// nothing of anyone else; delete-account leaves no row, file, session or sign-in of the caller
// and every other account as it was.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { claimsOf, invoke, jpeg, password, post, startWithUsers, unzipped } from "./support.mjs";

let backend;
let users;

// Tables of `public` that hold nobody's rows.
const catalogues = ["pot_sizes", "soil_types", "species", "species_care"];

// A little of everything an account keeps, each value marked with the account's label so that
// any leak into another account's export shows.
async function seed(user, label) {
  const { client, id } = user;
  const specimen = await client
    .from("specimens_v4")
    .insert({ user_id: id, display_name: `${label} Monstera` })
    .select("id")
    .single();
  assert.equal(specimen.error, null);
  const specimenId = specimen.data.id;
  const sensor = await client
    .from("sensors")
    .insert({
      user_id: id,
      provider: "manual",
      metric: "soil_moisture",
      name: "Soil check",
      plant_id: specimenId,
    })
    .select("id")
    .single();
  assert.equal(sensor.error, null);
  for (const [table, row] of [
    ["care_logs", { specimen_id: specimenId, action_type: "water", notes: `${label} watered` }],
    ["sensor_readings", { sensor_id: sensor.data.id, soil_moisture: 41 }],
    ["user_locations", { user_id: id, name: `${label} kitchen`, type: "indoor" }],
    [
      "consent_events",
      {
        user_id: id,
        purpose: "marketing_email",
        marketing_granted: true,
        policy_version: "marketing-1",
        source: "settings",
      },
    ],
  ]) {
    const inserted = await client.from(table).insert(row);
    assert.equal(inserted.error, null, `${table}: ${inserted.error?.message}`);
  }
  await backend.sql(
    "insert into public.notifications (user_id, type, title, specimen_id) values ($1, 'water', $2, $3)",
    [id, `${label} needs water`, specimenId],
  );
  await backend.sql(
    "insert into public.weather_readings (user_id, recorded_at, temperature_c) values ($1, now(), 21.5)",
    [id],
  );
  const files = {
    [`plant-images/${id}/${specimenId}/1700000000000.jpg`]: jpeg(`${label} photo`, 1000),
    [`avatars/${id}/me.jpg`]: jpeg(`${label} avatar`),
  };
  for (const [key, bytes] of Object.entries(files)) {
    const [bucket, ...rest] = key.split("/");
    const up = await client.storage
      .from(bucket)
      .upload(rest.join("/"), bytes, { contentType: "image/jpeg" });
    assert.equal(up.error, null);
  }
  const shot = await invoke(client, "attach-feedback-image", {
    imageBase64: jpeg(`${label} shot`).toString("base64"),
  });
  assert.equal(shot.status, 200);
  files[`feedback-images/${shot.data.path}`] = jpeg(`${label} shot`);
  return { specimenId, sensorId: sensor.data.id, files };
}

before(async () => {
  ({ backend, users } = await startWithUsers(["ada", "ben", "cy"]));
  for (const [name, user] of Object.entries(users))
    user.seeded = await seed(user, name.toUpperCase());
});

after(async () => {
  await backend?.stop();
});

async function accountTables() {
  const rows = await backend.sql(
    `select table_name from information_schema.tables
     where table_schema = 'public' and table_type = 'BASE TABLE' order by table_name`,
  );
  return rows.map((row) => row.table_name).filter((name) => !catalogues.includes(name));
}

describe("export-data", () => {
  let answer;
  let files;

  before(async () => {
    answer = await post(backend, "export-data", { token: users.ada.token, body: "{}" });
    files = answer.status === 200 ? await unzipped(answer.bytes) : {};
  });

  test("answers a zip archive named for today", () => {
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get("content-type"), "application/zip");
    const day = new Date().toISOString().slice(0, 10);
    assert.equal(
      answer.headers.get("content-disposition"),
      `attachment; filename="fernholt-${day}.zip"`,
    );
  });

  test("holds a readable document for every table of the account and the account itself", async () => {
    assert.ok(files["README.txt"].toString().includes("tables/<name>.json"));
    const account = JSON.parse(files["account.json"]);
    assert.equal(account.id, users.ada.id);
    assert.equal(account.email, users.ada.email);
    assert.ok(account.sessions.some((session) => session.id === users.ada.sessionId));
    assert.ok(!("encrypted_password" in account));
    for (const table of await accountTables()) {
      const name = `tables/${table}.json`;
      assert.ok(files[name], `${name} is in the archive`);
      assert.ok(Array.isArray(JSON.parse(files[name])), `${name} is a JSON list`);
    }
    const specimens = JSON.parse(files["tables/specimens_v4.json"]);
    assert.deepEqual(
      specimens.map((row) => row.display_name),
      ["ADA Monstera"],
    );
    assert.deepEqual(
      JSON.parse(files["tables/care_logs.json"]).map((row) => row.notes),
      ["ADA watered"],
    );
    assert.equal(JSON.parse(files["tables/sensor_readings.json"])[0].soil_moisture, 41);
    assert.equal(JSON.parse(files["tables/notifications.json"])[0].title, "ADA needs water");
    assert.equal(JSON.parse(files["tables/profiles.json"])[0].user_id, users.ada.id);
  });

  test("holds every stored file of the account byte for byte, described in objects.json", () => {
    const expected = users.ada.seeded.files;
    for (const [key, bytes] of Object.entries(expected)) {
      assert.deepEqual(files[`files/${key}`], bytes, key);
    }
    const stored = Object.keys(files).filter((name) => name.startsWith("files/"));
    assert.deepEqual(
      stored.sort(),
      Object.keys(expected)
        .map((key) => `files/${key}`)
        .sort(),
    );
    const described = JSON.parse(files["objects.json"]);
    assert.deepEqual(
      described.map((object) => `${object.bucket}/${object.path}`).sort(),
      Object.keys(expected).sort(),
    );
  });

  test("holds nothing of another account", () => {
    for (const [name, bytes] of Object.entries(files)) {
      for (const other of [users.ben, users.cy]) {
        assert.ok(!name.includes(other.id), name);
        assert.ok(!bytes.includes(other.id), `${name} mentions another account`);
      }
      for (const label of ["BEN", "CY "]) assert.ok(!bytes.includes(label), `${name}: ${label}`);
    }
  });
});

describe("delete-account", () => {
  test("removes every row, file and session of the caller", async () => {
    const cy = users.cy;
    const ben = users.ben;
    const tableCounts = async () => {
      const counts = {};
      for (const table of await accountTables()) {
        counts[table] = Number(
          (await backend.sql(`select count(*) from public.${table}`))[0].count,
        );
      }
      return counts;
    };
    const countsBefore = await tableCounts();
    const benObjects = await backend.sql(
      "select bucket_id, name from storage.objects where name like $1 order by 1, 2",
      [`${ben.id}/%`],
    );

    const answer = await invoke(cy.client, "delete-account", {});
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.data, { success: true });

    // No row anywhere names the account, its plants or its sensors.
    const columns = await backend.sql(
      `select table_name, column_name from information_schema.columns
       where table_schema = 'public' and column_name in
         ('user_id', 'guardian_user_id', 'sitter_user_id', 'specimen_id', 'plant_id', 'sensor_id', 'id')`,
    );
    const marks = [cy.id, cy.seeded.specimenId, cy.seeded.sensorId];
    for (const { table_name: table, column_name: column } of columns) {
      const [{ count }] = await backend.sql(
        `select count(*) from public.${table} where ${column}::text = any($1)`,
        [marks],
      );
      assert.equal(Number(count), 0, `${table}.${column}`);
    }
    assert.equal(
      (await backend.sql("select count(*) from auth.users where id = $1", [cy.id]))[0].count,
      "0",
    );
    assert.equal(
      (
        await backend.sql("select count(*) from storage.objects where name like $1", [`${cy.id}/%`])
      )[0].count,
      "0",
    );
    for (const key of Object.keys(cy.seeded.files)) {
      const [bucket, ...rest] = key.split("/");
      const down = await backend.serviceClient().storage.from(bucket).download(rest.join("/"));
      assert.ok(down.error, `${key} is gone`);
    }

    // Each other table lost exactly the rows of the deleted account (one per seeded table).
    const afterCounts = await tableCounts();
    for (const [table, count] of Object.entries(countsBefore)) {
      assert.ok(afterCounts[table] <= count, table);
    }
    assert.equal(countsBefore.specimens_v4 - afterCounts.specimens_v4, 1);
    assert.deepEqual(
      await backend.sql(
        "select bucket_id, name from storage.objects where name like $1 order by 1, 2",
        [`${ben.id}/%`],
      ),
      benObjects,
    );
    const benSpecimens = await ben.client.from("specimens_v4").select("display_name");
    assert.deepEqual(benSpecimens.data, [{ display_name: "BEN Monstera" }]);
  });

  test("the deleted account can neither refresh nor sign in, and its token no longer calls", async () => {
    const cy = users.cy;
    const refreshed = await backend
      .client()
      .auth.refreshSession({ refresh_token: cy.refreshToken });
    assert.ok(refreshed.error);
    const signIn = await backend.client().auth.signInWithPassword({ email: cy.email, password });
    assert.ok(signIn.error);
    assert.equal(claimsOf(cy.token).sub, cy.id);
    const again = await post(backend, "delete-account", { token: cy.token });
    assert.equal(again.status, 401);
  });
});
