// The row rules of every table and the view, through the official client: for each table, what
// the owner, another user, an anonymous caller and plant sitters (with an active, a revoked and
// an expired grant from the owner) can select, insert, update and delete. Every read carries no
// user filter, so the rules alone decide; a refused update or delete matches no row and raises
// nothing, a refused insert fails with the permission error.
import assert from "node:assert/strict";
import { randomUUID } from "node:crypto";
import { after, before, describe, test } from "node:test";

import { addSpecimen, signUp, startSchemaBackend } from "./support.mjs";

const actors = ["owner", "other", "anon", "sitter", "revokedSitter", "expiredSitter"];
const signedIn = actors.filter((actor) => actor !== "anon");

let backend;
const clients = {};
const ids = {};
let owner;

before(async () => {
  backend = await startSchemaBackend();
  const people = {};
  for (const actor of signedIn) people[actor] = await signUp(backend, actor);
  for (const actor of signedIn) clients[actor] = people[actor].client;
  clients.anon = backend.client();
  owner = people.owner.id;
  ids.people = Object.fromEntries(signedIn.map((actor) => [actor, people[actor].id]));

  const grant = (sitter, status, expires) =>
    backend.sql(
      `insert into public.plant_sitter_grants
         (guardian_user_id, sitter_user_id, sitter_email, status, expires_at, revoked_at)
       values ($1, $2, $3, $4, now() + $5::interval, case when $4 = 'revoked' then now() end)`,
      [owner, people[sitter].id, people[sitter].email, status, expires],
    );
  await grant("sitter", "active", "2 days");
  await grant("revokedSitter", "revoked", "2 days");
  await grant("expiredSitter", "active", "-1 hour");

  ids.specimen = await addSpecimen(backend, owner, { display_name: "Shared fern" });
  ids.sensor = (
    await backend.sql(
      `insert into public.sensors (user_id, provider, metric, name, plant_id)
       values ($1, 'manual', 'soil_moisture', 'Soil check', $2) returning id`,
      [owner, ids.specimen],
    )
  )[0].id;
});

after(async () => {
  await backend?.stop();
});

const first = async (text, params) => (await backend.sql(text, params))[0];

// Each table: `fresh` makes one new row of the owner in the database and answers its key;
// `insert` is a row the actor tries to add for the owner; `change` a harmless update; `allowed`
// names who may do what (everyone else is refused). `refused` overrides how a refusal shows
// where the request role lacks the privilege altogether.
const tables = [
  {
    table: "profiles",
    key: "user_id",
    fresh: async () => owner,
    change: { sanctuary_name: "Glasshouse" },
    allowed: { select: ["owner"], update: ["owner"] },
    refused: { insert: "denied", delete: "denied" },
    insert: () => ({ user_id: owner }),
  },
  {
    table: "user_settings",
    key: "user_id",
    fresh: async () =>
      (
        await first(
          `insert into public.user_settings (user_id) values ($1)
           on conflict (user_id) do update set email_notifications = true returning user_id`,
          [owner],
        )
      ).user_id,
    upsert: "user_id",
    insert: () => ({ user_id: owner, email_notifications: false }),
    change: { push_notifications: false },
    allowed: { select: ["owner"], insert: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "user_locations",
    fresh: async () =>
      (
        await first(
          `insert into public.user_locations (user_id, name, type) values ($1, 'Kitchen', 'indoor')
           returning id`,
          [owner],
        )
      ).id,
    insert: () => ({ user_id: owner, name: "Balcony", name_key: "balcony", type: "outdoor" }),
    change: { light_level: "high" },
    allowed: { select: ["owner"], insert: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "consent_events",
    fresh: async () =>
      (
        await first(
          `insert into public.consent_events (user_id, purpose, marketing_granted, policy_version,
                                              source)
           values ($1, 'marketing_email', true, 'marketing-1', 'settings') returning id`,
          [owner],
        )
      ).id,
    insert: () => ({
      user_id: owner,
      purpose: "marketing_email",
      marketing_granted: false,
      policy_version: "marketing-1",
      source: "settings",
      user_agent: "conformance",
    }),
    change: { marketing_granted: false },
    allowed: { select: ["owner"], insert: ["owner"] },
  },
  {
    table: "user_feedback",
    fresh: async () =>
      (
        await first(
          `insert into public.user_feedback (user_id, category, subject, description)
           values ($1, 'general', 'Lovely app', 'The care screen works well.') returning id`,
          [owner],
        )
      ).id,
    insert: () => ({
      user_id: owner,
      user_email: "",
      source_page: "/guardian",
      category: "bug_report",
      subject: "A bug report",
      description: "Something went wrong on the care screen.",
    }),
    change: { subject: "Changed subject" },
    allowed: { select: ["owner"], insert: ["owner"] },
  },
  {
    table: "specimens_v4",
    fresh: () => addSpecimen(backend, owner),
    insert: () => ({ user_id: owner, display_name: "Monstera", dna: {}, shadow_state: {} }),
    change: { display_name: "Renamed" },
    allowed: {
      select: ["owner", "sitter"],
      insert: ["owner"],
      update: ["owner"],
      delete: ["owner"],
    },
  },
  {
    table: "specimens_v4",
    label: "archived specimens_v4",
    fresh: () => addSpecimen(backend, owner, { archived_at: new Date().toISOString() }),
    change: { archived_at: null },
    allowed: { select: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "specimen_shadow_v5",
    fresh: () => addSpecimen(backend, owner),
    allowed: { select: ["owner", "sitter"] },
  },
  {
    table: "plant_images",
    fresh: async () =>
      (
        await first(
          `insert into public.plant_images (user_id, specimen_id, image_url, caption)
           values ($1, $2, 'http://x/plant-images/a/b/1.jpg', 'Progress photo') returning id`,
          [owner, ids.specimen],
        )
      ).id,
    insert: () => ({
      user_id: owner,
      specimen_id: ids.specimen,
      image_url: "http://x/plant-images/a/b/2.jpg",
      caption: "Identification photo",
    }),
    change: { caption: "Changed" },
    allowed: { select: ["owner"], insert: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "specimen_growth_snapshots",
    fresh: async () =>
      (
        await first(
          `insert into public.specimen_growth_snapshots (specimen_id, captured_on, height_cm)
           values ($1, current_date - (random() * 100000)::int, 12) returning id`,
          [ids.specimen],
        )
      ).id,
    insert: () => ({ specimen_id: ids.specimen, captured_on: "1999-01-01", height_cm: 1 }),
    change: { height_cm: 99 },
    allowed: { select: ["owner"] },
  },
  {
    table: "care_logs",
    fresh: async () =>
      (
        await first(
          `insert into public.care_logs (specimen_id, action_type) values ($1, 'water')
           returning id`,
          [ids.specimen],
        )
      ).id,
    insert: () => ({ specimen_id: ids.specimen, action_type: "water", notes: null }),
    change: { notes: "420ml" },
    allowed: {
      select: ["owner", "sitter"],
      insert: ["owner", "sitter"],
      update: ["owner"],
      delete: ["owner"],
    },
  },
  {
    table: "care_snoozes",
    fresh: async () => {
      const specimen = await addSpecimen(backend, owner);
      return (
        await first(
          `insert into public.care_snoozes (specimen_id, action, snoozed_until, skip_count)
           values ($1, 'water', now() + interval '1 day', 1) returning id`,
          [specimen],
        )
      ).id;
    },
    upsert: "specimen_id,action",
    insert: () => ({
      specimen_id: ids.specimen,
      action: "photo",
      snoozed_until: new Date(Date.now() + 86_400_000).toISOString(),
      skip_count: 1,
    }),
    change: { skip_count: 2 },
    allowed: { select: ["owner"], insert: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "notifications",
    fresh: async () =>
      (
        await first(
          `insert into public.notifications (user_id, type, title, message, specimen_id)
           values ($1, 'water', 'Hydration needed', 'Water me', $2) returning id`,
          [owner, ids.specimen],
        )
      ).id,
    insert: () => ({ user_id: owner, type: "info", title: "Forged", message: "Forged" }),
    change: { is_read: true },
    allowed: { select: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "sensors",
    fresh: async () =>
      (
        await first(
          `insert into public.sensors (user_id, provider, metric, name)
           values ($1, 'home_assistant', 'humidity', 'Hygrometer') returning id`,
          [owner],
        )
      ).id,
    insert: () => ({
      user_id: owner,
      plant_id: ids.specimen,
      name: "Soil check",
      provider: "manual",
      metric: "soil_moisture",
    }),
    change: { name: "Renamed" },
    allowed: { select: ["owner"], insert: ["owner"], update: ["owner"], delete: ["owner"] },
  },
  {
    table: "sensor_readings",
    fresh: async () =>
      (
        await first(
          `insert into public.sensor_readings (sensor_id, soil_moisture) values ($1, 40)
           returning id`,
          [ids.sensor],
        )
      ).id,
    insert: () => ({ sensor_id: ids.sensor, soil_moisture: 55 }),
    change: { soil_moisture: 1 },
    allowed: { select: ["owner"], insert: ["owner"] },
  },
  {
    table: "sensor_integrations",
    fresh: async () => {
      await backend.sql("delete from public.sensor_integrations where user_id = $1", [owner]);
      return (
        await first(
          `insert into public.sensor_integrations (user_id, provider) values ($1, 'ecowitt')
           returning id`,
          [owner],
        )
      ).id;
    },
    insert: () => ({ user_id: owner, provider: "home_assistant" }),
    change: { provider: "home_assistant" },
    allowed: { select: ["owner"] },
  },
  {
    table: "weather_readings",
    fresh: async () =>
      (
        await first(
          `insert into public.weather_readings (user_id, recorded_at, temperature_c, humidity_pct)
           values ($1, now(), 21.5, 40) returning id`,
          [owner],
        )
      ).id,
    insert: () => ({ user_id: owner, recorded_at: new Date().toISOString(), temperature_c: 1 }),
    change: { temperature_c: 40 },
    allowed: { select: ["owner"] },
  },
  {
    table: "plant_sitter_grants",
    fresh: async () =>
      (
        await first(
          `insert into public.plant_sitter_grants
             (guardian_user_id, sitter_user_id, sitter_email, status, expires_at, revoked_at)
           values ($1, $2, 'sitter@example.com', 'revoked', now() + interval '1 day', now())
           returning id`,
          [owner, ids.people.sitter],
        )
      ).id,
    insert: () => ({
      guardian_user_id: owner,
      sitter_user_id: ids.people.other,
      sitter_email: "other@example.com",
      status: "active",
      expires_at: new Date(Date.now() + 86_400_000).toISOString(),
    }),
    change: { status: "active" },
    allowed: { select: ["owner", "sitter"] },
  },
  ...[
    {
      table: "pot_sizes",
      made: `insert into public.pot_sizes (volume_liters, diameter_min_cm, diameter_max_cm)
             values (99, 60, 70) returning id`,
      insert: () => ({ volume_liters: 1, diameter_min_cm: 1, diameter_max_cm: 2 }),
      change: { volume_liters: 2 },
    },
    {
      table: "soil_types",
      made: `insert into public.soil_types (id, name)
             values (gen_random_uuid(), 'Test soil ' || gen_random_uuid()) returning id`,
      insert: () => ({ id: randomUUID(), name: `Forged ${randomUUID()}` }),
      change: { description: "changed" },
    },
    {
      table: "species",
      made: `insert into public.species (canonical_scientific_name)
             values ('Testus ' || gen_random_uuid()) returning id`,
      insert: () => ({ canonical_scientific_name: "Forged species" }),
      change: { cultivar: "changed" },
    },
    {
      table: "species_care",
      made: `insert into public.species_care
               (rank, name, watering_interval_days, dry_habit, light_band, humidity_min_pct,
                humidity_max_pct, temp_min_c, source)
             values ('genus', 'Testus' || gen_random_uuid(), 7, 'partly', 'medium', 40, 60, 10,
                     'test') returning id`,
      insert: () => ({
        rank: "genus",
        name: `Forged ${randomUUID()}`,
        watering_interval_days: 1,
        dry_habit: "partly",
        light_band: "low",
        humidity_min_pct: 0,
        humidity_max_pct: 100,
        temp_min_c: 0,
        source: "forged",
      }),
      change: { watering_interval_days: 1 },
    },
  ].map((catalogue) => ({
    ...catalogue,
    fresh: async () => (await first(catalogue.made)).id,
    allowed: { select: signedIn },
  })),
];

// How an actor's attempt ends: "yes" (it happened), "none" (no row matched, no error),
// "denied" (the permission error).
function expected(subject, op, actor) {
  if (actor === "anon") return "denied";
  if (subject.allowed[op]?.includes(actor)) return "yes";
  if (subject.refused?.[op]) return subject.refused[op];
  return op === "insert" ? "denied" : "none";
}

function assertDenied(error, actor) {
  assert.ok(error, "the request fails");
  assert.equal(error.code, "42501", JSON.stringify(error));
}

async function attempt(subject, op, actor) {
  const client = clients[actor];
  const key = subject.key ?? "id";
  const rows = client.from(subject.table);
  if (op === "select") {
    const id = await subject.fresh();
    const { data, error } = await rows.select(key);
    return { id, data, error };
  }
  if (op === "insert") {
    const row = subject.insert();
    const { error } = subject.upsert
      ? await rows.upsert(row, { onConflict: subject.upsert })
      : await rows.insert(row);
    return { error };
  }
  const id = await subject.fresh();
  const request = op === "update" ? rows.update(subject.change) : rows.delete();
  const { data, error } = await request.eq(key, id).select(key);
  return { id, data, error };
}

async function stillThere(subject, id) {
  const key = subject.key ?? "id";
  const relation = subject.table === "specimen_shadow_v5" ? "specimens_v4" : subject.table;
  const rows = await backend.sql(`select 1 from public.${relation} where ${key} = $1`, [id]);
  return rows.length === 1;
}

const operations = ["select", "insert", "update", "delete"];

for (const subject of tables) {
  describe(subject.label ?? subject.table, () => {
    for (const op of operations) {
      if (op !== "select" && !subject[op === "insert" ? "insert" : "change"]) continue;
      for (const actor of actors) {
        const outcome = expected(subject, op, actor);
        test(`${op} by ${actor}: ${outcome}`, async () => {
          const { id, data, error } = await attempt(subject, op, actor);
          if (outcome === "denied") {
            assertDenied(error, actor);
          } else if (op === "select") {
            assert.equal(error, null);
            // Identity keys arrive as numbers here and as text from the database driver.
            const seen = data.map((row) => String(row[subject.key ?? "id"]));
            assert.equal(seen.includes(String(id)), outcome === "yes", "sees the owner's row");
          } else if (op === "insert") {
            assert.equal(error, null);
          } else {
            assert.equal(error, null);
            assert.equal(data.length, outcome === "yes" ? 1 : 0, "rows matched");
          }
          if (op === "delete" && id !== undefined) {
            assert.equal(await stillThere(subject, id), outcome !== "yes", "the row is kept");
          }
        });
      }
    }
  });
}

describe("reads without a user filter see only the caller's rows", () => {
  test("the care ledger and the snoozes of two users never mix", async () => {
    const theirs = await addSpecimen(backend, ids.people.other, { display_name: "Their fern" });
    await backend.sql(
      `insert into public.care_logs (specimen_id, action_type) values ($1, 'water'), ($2, 'water')`,
      [theirs, ids.specimen],
    );
    const since = new Date(Date.now() - 180 * 86_400_000).toISOString();
    for (const [actor, own] of [
      ["owner", ids.specimen],
      ["other", theirs],
    ]) {
      const { data, error } = await clients[actor]
        .from("care_logs")
        .select("specimen_id, action_type, created_at")
        .gte("created_at", since)
        .order("created_at", { ascending: false });
      assert.equal(error, null);
      assert.ok(data.length > 0);
      assert.deepEqual([...new Set(data.map((row) => row.specimen_id))], [own]);
    }
  });

  test("a notification embeds its specimen through notifications_specimen_id_fkey", async () => {
    await backend.sql(
      `insert into public.notifications (user_id, type, title, message, specimen_id)
       values ($1, 'water', '', 'Thirsty', $2)`,
      [owner, ids.specimen],
    );
    const { data, error } = await clients.owner
      .from("notifications")
      .select("*, specimen:specimens_v4!notifications_specimen_id_fkey(image_url,display_name)")
      .eq("user_id", owner)
      .eq("is_read", false)
      .order("created_at", { ascending: false })
      .limit(1);
    assert.equal(error, null);
    assert.deepEqual(data[0].specimen, { image_url: null, display_name: "Shared fern" });
  });
});

describe("columns the backend owns", () => {
  test("the profile's preferences, brief and activity cannot be written directly", async () => {
    for (const patch of [
      { notification_preferences: { water: false } },
      { daily_brief: { brief: "forged" } },
      { last_active_at: new Date().toISOString() },
    ]) {
      const { error } = await clients.owner.from("profiles").update(patch).eq("user_id", owner);
      assertDenied(error, "owner");
    }
  });

  test("a notification's text cannot be changed by its owner, only its read state", async () => {
    const [row] = await backend.sql(
      `insert into public.notifications (user_id, type, message) values ($1, 'info', 'Hello')
       returning id`,
      [owner],
    );
    const { error } = await clients.owner
      .from("notifications")
      .update({ message: "Changed" })
      .eq("id", row.id);
    assertDenied(error, "owner");
  });

  test("a consent record's time is the backend's", async () => {
    const { error } = await clients.owner.from("consent_events").insert({
      user_id: owner,
      purpose: "marketing_email",
      marketing_granted: true,
      policy_version: "marketing-1",
      source: "settings",
      recorded_at: "2000-01-01T00:00:00Z",
    });
    assertDenied(error, "owner");
  });

  test("a care log records who logged it, whatever the request says", async () => {
    const { data, error } = await clients.sitter
      .from("care_logs")
      .insert({ specimen_id: ids.specimen, action_type: "water", logged_by_user_id: owner })
      .select("logged_by_user_id");
    assert.equal(error, null);
    assert.deepEqual(data, [{ logged_by_user_id: ids.people.sitter }]);
  });

  test("a sitter logs waterings only", async () => {
    const { error } = await clients.sitter
      .from("care_logs")
      .insert({ specimen_id: ids.specimen, action_type: "fertilize" });
    assertDenied(error, "sitter");
  });
});

describe("deleting an account", () => {
  test("removes every row the account owned, directly or through its plants and sensors", async () => {
    const leaving = await signUp(backend, "leaving", { marketing_email: "true" });
    const plant = await addSpecimen(backend, leaving.id);
    const { id: sensor } = await first(
      `insert into public.sensors (user_id, provider, metric, name)
       values ($1, 'home_assistant', 'humidity', 'Hygrometer') returning id`,
      [leaving.id],
    );
    await backend.sql(
      `with reading as (
         insert into public.sensor_readings (sensor_id, humidity) values ($3, 50)
       ), logs as (
         insert into public.care_logs (specimen_id, action_type) values ($2, 'water')
       ), snoozes as (
         insert into public.care_snoozes (specimen_id, action, snoozed_until)
         values ($2, 'photo', now())
       ), images as (
         insert into public.plant_images (user_id, specimen_id, image_url) values ($1, $2, 'x')
       ), snapshots as (
         insert into public.specimen_growth_snapshots (specimen_id, captured_on)
         values ($2, current_date)
       ), signals as (
         insert into public.notifications (user_id, type, specimen_id) values ($1, 'water', $2)
       ), places as (
         insert into public.user_locations (user_id, name, type) values ($1, 'Hall', 'indoor')
       ), settings as (
         insert into public.user_settings (user_id) values ($1)
       ), feedback as (
         insert into public.user_feedback (user_id, category, subject, description)
         values ($1, 'other', 'Goodbye', 'Thanks for everything.')
       ), integrations as (
         insert into public.sensor_integrations (user_id, provider) values ($1, 'ecowitt')
       ), weather as (
         insert into public.weather_readings (user_id, recorded_at) values ($1, now())
       ), grants as (
         insert into public.plant_sitter_grants (guardian_user_id, sitter_email, expires_at)
         values ($1, 'friend@example.com', now() + interval '1 day')
       )
       select 1`,
      [leaving.id, plant, sensor],
    );
    const count = `
      select (select count(*) from public.profiles where user_id = $1)
           + (select count(*) from public.consent_events where user_id = $1)
           + (select count(*) from public.specimens_v4 where user_id = $1)
           + (select count(*) from public.sensors where user_id = $1)
           + (select count(*) from public.sensor_readings where sensor_id = $3)
           + (select count(*) from public.care_logs where specimen_id = $2)
           + (select count(*) from public.care_snoozes where specimen_id = $2)
           + (select count(*) from public.plant_images where user_id = $1)
           + (select count(*) from public.specimen_growth_snapshots where specimen_id = $2)
           + (select count(*) from public.notifications where user_id = $1)
           + (select count(*) from public.user_locations where user_id = $1)
           + (select count(*) from public.user_settings where user_id = $1)
           + (select count(*) from public.user_feedback where user_id = $1)
           + (select count(*) from public.sensor_integrations where user_id = $1)
           + (select count(*) from public.weather_readings where user_id = $1)
           + (select count(*) from public.plant_sitter_grants where guardian_user_id = $1)
           as n`;
    assert.equal(Number((await first(count, [leaving.id, plant, sensor])).n), 16);
    await backend.sql("delete from auth.users where id = $1", [leaving.id]);
    assert.equal(Number((await first(count, [leaving.id, plant, sensor])).n), 0);
  });
});
