// The plant model's nightly run, started through run-nightly-model with the service role: one
// write per user and local day, one weather request per place, a run without network, and the
// notification rows it writes (wording, one per day, preferences, quiet hours, realtime).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { startBackend } from "../lib/backend.mjs";
import { startWeatherFixture } from "../lib/weather_fixture.mjs";
import { signedInClient, watch } from "../realtime/support.mjs";
import { invoke, signUp } from "./support.mjs";

const noQuietHours = { quiet_hours_start: "00:00", quiet_hours_end: "00:00" };

// A user at a place with weather on, in UTC, and an outdoor plant that minds the cold.
async function gardener(backend, name, { latitude = 52.52, longitude = 13.41, preferences } = {}) {
  const user = await signUp(backend, name);
  await backend.sql(
    `update public.profiles set timezone = 'UTC', weather_enabled = true, latitude = $2,
            longitude = $3, notification_preferences = $4::jsonb where user_id = $1`,
    [user.id, latitude, longitude, JSON.stringify(preferences ?? noQuietHours)],
  );
  const [plant] = await backend.sql(
    `insert into public.specimens_v4 (user_id, display_name, scientific_name, dna)
     values ($1, 'Basil', 'Ocimum basilicum', $2::jsonb) returning id`,
    [
      user.id,
      JSON.stringify({
        placement_type: "outdoor",
        baseline: { watering_interval_days: 3, temp_min_c: 10, temp_max_c: 32 },
        morphometrics: { height_cm: 24, leaf_count: 30 },
      }),
    ],
  );
  return { ...user, plantId: plant.id };
}

const runNightly = async (backend) => invoke(backend.serviceClient(), "run-nightly-model", {});

const rowsOf = async (backend, user) =>
  backend.sql(
    "select type, severity, title, message, specimen_id from public.notifications " +
      "where user_id = $1 order by type",
    [user.id],
  );

describe("the nightly run with the weather service answering", () => {
  let weather;
  let backend;

  before(async () => {
    weather = await startWeatherFixture({ lowC: 3, highC: 18 });
    backend = await startBackend({
      args: ["--confirm-email=false", `--weather-url=${weather.url}`],
    });
  });
  after(async () => {
    await backend?.stop();
    await weather?.stop();
  });

  test("two runs on one local day write once, and one request serves each place", async () => {
    const ada = await gardener(backend, "ada");
    const ben = await gardener(backend, "ben");
    const cy = await gardener(backend, "cy", { latitude: 48.14, longitude: 11.58 });
    const asked = weather.requests.length;

    const first = await runNightly(backend);
    assert.equal(first.status, 200);
    assert.equal(first.data.users, 3);
    assert.equal(first.data.weather_requests, 2);
    assert.equal(first.data.weather_failures, 0);
    assert.equal(weather.requests.length - asked, 2);
    assert.deepEqual(
      weather.requests
        .slice(asked)
        .map((r) => `${r.latitude},${r.longitude}`)
        .sort(),
      ["48.14,11.58", "52.52,13.41"],
    );

    for (const user of [ada, ben, cy]) {
      const [stored] = await backend.sql(
        "select count(*)::int as hours from public.weather_readings where user_id = $1",
        [user.id],
      );
      assert.equal(stored.hours, 9 * 24);
      const [plant] = await backend.sql(
        "select shadow_state, last_calibration from public.specimens_v4 where id = $1",
        [user.plantId],
      );
      assert.ok(plant.last_calibration, "the plant was calibrated");
      assert.equal(plant.shadow_state.weather_update.status, "current");
      assert.equal(plant.shadow_state.last_simulation_weather.source, "weather");
    }
    const snapshots = async () =>
      (
        await backend.sql(
          "select count(*)::int as n from public.specimen_growth_snapshots where specimen_id = $1",
          [ada.plantId],
        )
      )[0].n;
    assert.equal(await snapshots(), 1);
    const notices = (await rowsOf(backend, ada)).length;
    const [calibrated] = await backend.sql(
      "select last_calibration from public.specimens_v4 where id = $1",
      [ada.plantId],
    );

    const second = await runNightly(backend);
    assert.equal(second.status, 200);
    assert.equal(second.data.users, 0);
    assert.equal(second.data.weather_requests, 0);
    assert.equal(weather.requests.length - asked, 2);
    assert.equal(await snapshots(), 1);
    assert.equal((await rowsOf(backend, ada)).length, notices);
    const [again] = await backend.sql(
      "select last_calibration from public.specimens_v4 where id = $1",
      [ada.plantId],
    );
    assert.deepEqual(again.last_calibration, calibrated.last_calibration);
  });

  test("frost for an outdoor plant is worded from the notification copy, once a day", async () => {
    const dee = await gardener(backend, "dee");
    await runNightly(backend);
    const frost = (await rowsOf(backend, dee)).filter((row) => row.type === "frost");
    assert.equal(frost.length, 1);
    assert.equal(frost[0].severity, "critical");
    assert.equal(frost[0].title, "Frost warning");
    assert.equal(frost[0].specimen_id, dee.plantId);
    const envelope = JSON.parse(frost[0].message);
    assert.match(
      envelope.push.body,
      /^🥶 Move Basil inside\. Low of \d+° predicted, below its 10° minimum\.$/,
    );
    // The same day run again (its record removed) finds the alert already given.
    await backend.sql("delete from internal.nightly_runs where user_id = $1", [dee.id]);
    const rerun = await runNightly(backend);
    assert.equal(rerun.data.users, 1);
    assert.equal((await rowsOf(backend, dee)).filter((row) => row.type === "frost").length, 1);
  });

  test("a stream switched off on every channel writes no row; quiet hours hold rows back", async () => {
    const off = await gardener(backend, "off", {
      preferences: { ...noQuietHours, weather_alerts: false, weather_alerts_email: false },
    });
    // Quiet from a minute ago round to two minutes ago: whatever the hour, now is inside.
    const clock = new Date();
    const start = new Date(clock.getTime() - 60_000).toISOString().slice(11, 16);
    const end = new Date(clock.getTime() - 120_000).toISOString().slice(11, 16);
    const quiet = await gardener(backend, "quiet", {
      preferences: { quiet_hours_start: start, quiet_hours_end: end },
    });
    const ran = await runNightly(backend);
    assert.equal(ran.status, 200);
    assert.deepEqual(
      (await rowsOf(backend, off)).filter((row) => row.type === "frost"),
      [],
    );
    assert.deepEqual(await rowsOf(backend, quiet), []);
    const [held] = await backend.sql(
      `select count(*)::int as n, min(deliver_at) > now() as later
       from internal.notification_outbox where user_id = $1 and delivered_at is null`,
      [quiet.id],
    );
    assert.ok(held.n > 0, "the rows wait in the outbox");
    assert.equal(held.later, true);
    // Once the delivery time has come, they are written.
    await backend.sql(
      "update internal.notification_outbox set deliver_at = now() where user_id = $1",
      [quiet.id],
    );
    await runNightly(backend);
    assert.ok((await rowsOf(backend, quiet)).some((row) => row.type === "frost"));
  });

  test("the inserted rows reach their owner through realtime, and no one else", async () => {
    const owner = await gardener(backend, "owner");
    const other = await gardener(backend, "other", { latitude: 10, longitude: 10 });
    const ownerClient = await signedInClient(backend, owner);
    const otherClient = await signedInClient(backend, other);
    const binding = (user) => ({
      event: "INSERT",
      schema: "public",
      table: "notifications",
      filter: `user_id=eq.${user.id}`,
    });
    const mine = await watch(ownerClient, `desktop-notifications:${owner.id}`, [binding(owner)])
      .subscribed;
    const theirs = await watch(ownerClient, `desktop-notifications:${other.id}`, [binding(other)])
      .subscribed;
    const own = await watch(otherClient, `desktop-notifications:${other.id}`, [binding(other)])
      .subscribed;
    await runNightly(backend);
    const first = await mine.next();
    assert.equal(first.new.user_id, owner.id);
    // The other user's own rows arrive to them; the owner's channel for them stays silent.
    const otherFirst = await own.next();
    assert.equal(otherFirst.new.user_id, other.id);
    assert.deepEqual(theirs.received, []);
    await ownerClient.removeAllChannels();
    await otherClient.removeAllChannels();
  });

  test("only the service role may start a run", async () => {
    const eve = await signUp(backend, "eve");
    const refused = await invoke(eve.client, "run-nightly-model", {});
    assert.equal(refused.status, 403);
    assert.equal(refused.error.error, "Forbidden");
  });
});

describe("the nightly run without network", () => {
  let backend;

  before(async () => {
    // A port nothing listens on: every weather request fails.
    const closed = await startWeatherFixture();
    const address = closed.url;
    await closed.stop();
    backend = await startBackend({ args: ["--confirm-email=false", `--weather-url=${address}`] });
  });
  after(async () => {
    await backend?.stop();
  });

  test("the model still runs on what it has, and the shadow says the weather is offline", async () => {
    const fay = await gardener(backend, "fay");
    await backend.sql(
      `insert into public.weather_readings (user_id, recorded_at, temperature_c, humidity_pct)
       select $1, now() - k * interval '1 hour', 15, 60 from generate_series(1, 48) k`,
      [fay.id],
    );
    const ran = await runNightly(backend);
    assert.equal(ran.status, 200);
    assert.equal(ran.data.users, 1);
    assert.equal(ran.data.weather_failures, 1);
    const [plant] = await backend.sql(
      "select shadow_state, last_calibration from public.specimens_v4 where id = $1",
      [fay.plantId],
    );
    assert.ok(plant.last_calibration);
    assert.equal(plant.shadow_state.weather_update.status, "offline");
    assert.ok(plant.shadow_state.next_care_events.watering, "a watering date all the same");
  });
});
