// The remote procedures through supabase.rpc with their named arguments: what each does for the
// signed-in caller, what it refuses and with which error, and that none acts for anyone else.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import {
  addSpecimen,
  classifyInviteError,
  signUp,
  startSchemaBackend,
  utcDay,
} from "./support.mjs";

let backend;
let guardian;
let sitter;
let other;

before(async () => {
  backend = await startSchemaBackend();
  guardian = await signUp(backend, "guardian", { full_name: "Gwen Guardian" });
  sitter = await signUp(backend, "sitter");
  other = await signUp(backend, "other");
});

after(async () => {
  await backend?.stop();
});

const preferencesOf = async (user) =>
  (
    await backend.sql("select notification_preferences from public.profiles where user_id = $1", [
      user.id,
    ])
  )[0].notification_preferences;

function assertRefused(result, code, message) {
  assert.equal(result.data, null);
  assert.ok(result.error, "the call fails");
  assert.equal(result.error.code, code, JSON.stringify(result.error));
  if (message !== undefined) assert.equal(result.error.message, message);
}

describe("bump_last_active", () => {
  test("records the caller's activity and only the caller's", async () => {
    const { error } = await guardian.client.rpc("bump_last_active");
    assert.equal(error, null);
    const rows = await backend.sql(
      `select user_id, last_active_at is not null as active from public.profiles
       where user_id = any($1::uuid[])`,
      [[guardian.id, other.id]],
    );
    const active = Object.fromEntries(rows.map((row) => [row.user_id, row.active]));
    assert.deepEqual(active, { [guardian.id]: true, [other.id]: false });
  });

  test("an anonymous caller may not call it", async () => {
    assertRefused(await backend.client().rpc("bump_last_active"), "42501");
  });
});

describe("merge_notification_preferences", () => {
  test("merges each patch shallowly into the stored preferences and answers the result", async () => {
    const first = await other.client.rpc("merge_notification_preferences", {
      p_patch: { water: false, quiet_hours_end: "07:30" },
    });
    assert.equal(first.error, null);
    assert.deepEqual(first.data, { water: false, quiet_hours_end: "07:30" });
    const second = await other.client.rpc("merge_notification_preferences", {
      p_patch: { water: true, away_from: "2030-01-01", away_until: "" },
    });
    assert.equal(second.error, null);
    const expected = {
      water: true,
      quiet_hours_end: "07:30",
      away_from: "2030-01-01",
      away_until: null,
    };
    assert.deepEqual(second.data, expected);
    assert.deepEqual(await preferencesOf(other), expected);
  });

  const refusals = [
    [{ nope: true }, "unknown notification preference: nope"],
    [{ water: "yes" }, "notification preference water must be true or false"],
    [
      { quiet_hours_start: "25:00" },
      'notification preference quiet_hours_start must be a time of day such as "07:00"',
    ],
    [
      { away_until: "2025-02-30" },
      'notification preference away_until must be a day such as "2025-07-14" or null',
    ],
    [
      { away_from: 20300101 },
      'notification preference away_from must be a day such as "2025-07-14" or null',
    ],
    [[true], "p_patch must be a JSON object"],
  ];
  for (const [patch, message] of refusals) {
    test(`refuses ${JSON.stringify(patch)} and stores nothing of it`, async () => {
      const before = await preferencesOf(other);
      const result = await other.client.rpc("merge_notification_preferences", {
        p_patch: Array.isArray(patch) ? patch : { weekly_report: true, ...patch },
      });
      assertRefused(result, "22023", message);
      assert.deepEqual(await preferencesOf(other), before);
    });
  }

  test("an anonymous caller may not call it", async () => {
    const result = await backend.client().rpc("merge_notification_preferences", {
      p_patch: { water: false },
    });
    assertRefused(result, "42501");
  });
});

describe("plant sitting", () => {
  const setAway = (user, awayUntil, timezone = null) =>
    backend.sql(
      `update public.profiles
          set timezone = $2,
              notification_preferences = notification_preferences
                || jsonb_build_object('away_until', $3::text)
        where user_id = $1`,
      [user.id, timezone, awayUntil],
    );
  const invite = (user, address) =>
    user.client.rpc("create_plant_sitter_grant", { p_sitter_email: address });

  let grantId;
  let specimen;

  before(async () => {
    specimen = await addSpecimen(backend, guardian.id, { display_name: "Calathea" });
    await addSpecimen(backend, guardian.id, {
      display_name: "Archived palm",
      archived_at: new Date().toISOString(),
    });
  });

  const inviteRefusals = [
    ["no return day", null, null, "needs-end-date"],
    ["a return day in the past", "yesterday", "sam@example.com", "already-ended"],
    ["no address", "2099-06-30", "   ", "invalid-email"],
    ["no at-sign", "2099-06-30", "sam.example.com", "invalid-email"],
    ["no dot after the at-sign", "2099-06-30", "sam@example", "invalid-email"],
    ["a space inside", "2099-06-30", "sam smith@example.com", "invalid-email"],
    ["two at-signs", "2099-06-30", "sam@home@example.com", "invalid-email"],
  ];
  for (const [label, awayUntil, address, reason] of inviteRefusals) {
    test(`an invite with ${label} is refused as the page recognises it`, async () => {
      const day = awayUntil === "yesterday" ? utcDay(new Date(), -1) : awayUntil;
      await setAway(guardian, day);
      const result = await invite(guardian, address ?? sitter.email);
      assert.equal(result.data, null);
      assert.equal(classifyInviteError(result.error), reason, result.error?.message);
      const open = await backend.sql(
        "select count(*)::int as n from public.plant_sitter_grants where guardian_user_id = $1",
        [guardian.id],
      );
      assert.equal(open[0].n, 0);
    });
  }

  test("an invite lasts until the instant after the return day in the guardian's time zone", async () => {
    await setAway(guardian, "2099-06-30", "America/New_York");
    const { data, error } = await invite(guardian, `  ${sitter.email.toUpperCase()} `);
    assert.equal(error, null);
    assert.equal(data.guardian_user_id, guardian.id);
    assert.equal(data.sitter_email, sitter.email);
    assert.equal(data.status, "pending");
    assert.equal(data.sitter_user_id, null);
    assert.equal(new Date(data.expires_at).toISOString(), "2099-07-01T04:00:00.000Z");
    grantId = data.id;
  });

  test("inviting the address again renews the same grant to the new return day", async () => {
    await setAway(guardian, "2099-07-05", "America/New_York");
    const { data, error } = await invite(guardian, sitter.email);
    assert.equal(error, null);
    assert.equal(data.id, grantId);
    assert.equal(new Date(data.expires_at).toISOString(), "2099-07-06T04:00:00.000Z");
  });

  test("before accepting, the sitter sees neither the grant nor the plants", async () => {
    const grants = await sitter.client.from("plant_sitter_grants").select("id");
    assert.deepEqual(grants.data, []);
    const plants = await sitter.client.from("specimens_v4").select("id");
    assert.deepEqual(plants.data, []);
  });

  test("only the invited account accepts, once", async () => {
    const stranger = await other.client.rpc("accept_pending_plant_sitter_invites");
    assert.equal(stranger.error, null);
    assert.deepEqual(stranger.data, []);

    const accepted = await sitter.client.rpc("accept_pending_plant_sitter_invites");
    assert.equal(accepted.error, null);
    assert.equal(accepted.data.length, 1);
    assert.equal(accepted.data[0].id, grantId);
    assert.equal(accepted.data[0].status, "active");
    assert.equal(accepted.data[0].sitter_user_id, sitter.id);

    const again = await sitter.client.rpc("accept_pending_plant_sitter_invites");
    assert.deepEqual(again.data, []);
  });

  test("an active sitter reads the live collection and logs a watering", async () => {
    const { data: grants } = await sitter.client
      .from("plant_sitter_grants")
      .select("id, status")
      .eq("sitter_user_id", sitter.id)
      .eq("status", "active")
      .order("expires_at", { ascending: true });
    assert.deepEqual(grants, [{ id: grantId, status: "active" }]);

    const { data: plants } = await sitter.client
      .from("specimens_v4")
      .select("id, display_name")
      .eq("user_id", guardian.id)
      .is("archived_at", null)
      .order("created_at", { ascending: false });
    assert.deepEqual(plants, [{ id: specimen, display_name: "Calathea" }]);

    const shadow = await sitter.client
      .from("specimen_shadow_v5")
      .select("id, shadow_state")
      .eq("id", specimen)
      .single();
    assert.equal(shadow.error, null);

    const logged = await sitter.client
      .from("care_logs")
      .insert({ specimen_id: specimen, action_type: "water", notes: null });
    assert.equal(logged.error, null);
    const { data: logs } = await sitter.client
      .from("care_logs")
      .select("specimen_id, created_at")
      .in("specimen_id", [specimen])
      .eq("action_type", "water");
    assert.equal(logs.length, 1);
  });

  test("nobody but the guardian revokes a grant", async () => {
    for (const user of [sitter, other]) {
      const result = await user.client.rpc("revoke_plant_sitter_grant", { p_id: grantId });
      assertRefused(result, "42501", `no sitter grant ${grantId} of yours`);
      assert.equal(result.status, 403);
    }
    const [row] = await backend.sql("select status from public.plant_sitter_grants where id = $1", [
      grantId,
    ]);
    assert.equal(row.status, "active");
  });

  test("revoking ends the sitter's access at once, and may be repeated", async () => {
    const revoked = await guardian.client.rpc("revoke_plant_sitter_grant", { p_id: grantId });
    assert.equal(revoked.error, null);
    const plants = await sitter.client.from("specimens_v4").select("id");
    assert.deepEqual(plants.data, []);
    const logs = await sitter.client.from("care_logs").select("id");
    assert.deepEqual(logs.data, []);
    const logged = await sitter.client
      .from("care_logs")
      .insert({ specimen_id: specimen, action_type: "water" });
    assert.equal(logged.error.code, "42501");

    const again = await guardian.client.rpc("revoke_plant_sitter_grant", { p_id: grantId });
    assert.equal(again.error, null);
    const { data: grants } = await guardian.client
      .from("plant_sitter_grants")
      .select("id, status, revoked_at")
      .eq("guardian_user_id", guardian.id)
      .order("created_at", { ascending: false });
    assert.equal(grants.length, 1);
    assert.equal(grants[0].status, "revoked");
    assert.ok(grants[0].revoked_at);
  });

  test("a revoked address can be invited again as a new grant", async () => {
    const { data, error } = await invite(guardian, sitter.email);
    assert.equal(error, null);
    assert.notEqual(data.id, grantId);
    assert.equal(data.status, "pending");
    const accepted = await sitter.client.rpc("accept_pending_plant_sitter_invites");
    assert.equal(accepted.data.length, 1);
    grantId = data.id;
  });

  test("expiry ends access, and an expired invite is not accepted", async () => {
    await backend.sql(
      "update public.plant_sitter_grants set expires_at = now() - interval '1 second' where id = $1",
      [grantId],
    );
    const plants = await sitter.client.from("specimens_v4").select("id");
    assert.deepEqual(plants.data, []);

    await backend.sql(
      `insert into public.plant_sitter_grants (guardian_user_id, sitter_email, expires_at)
       values ($1, $2, now() - interval '1 minute')`,
      [guardian.id, other.email],
    );
    const accepted = await other.client.rpc("accept_pending_plant_sitter_invites");
    assert.deepEqual(accepted.data, []);
  });

  test("an anonymous caller may call none of them", async () => {
    const anonymous = backend.client();
    assertRefused(
      await anonymous.rpc("create_plant_sitter_grant", { p_sitter_email: "a@b.cd" }),
      "42501",
    );
    assertRefused(await anonymous.rpc("revoke_plant_sitter_grant", { p_id: grantId }), "42501");
    assertRefused(await anonymous.rpc("accept_pending_plant_sitter_invites"), "42501");
  });
});

describe("care_plan_today", () => {
  const now = new Date();
  const hour = now.getUTCHours();
  const iso = (days, clock = "12:00:00") => `${utcDay(now, days)}T${clock}.000Z`;
  const shadow = (events, extra = {}) => ({ next_care_events: events, ...extra });
  const later = new Date(now.getTime() + 2 * 86_400_000).toISOString();
  const earlier = new Date(now.getTime() - 86_400_000).toISOString();

  // Each case: the caller's time zone, their specimens (with snoozes), and the plan expected as
  // "<name>:<action>" keys, plus the fields of chosen rows.
  const cases = [
    {
      name: "a date due today in the user's zone but tomorrow in UTC is in the plan",
      // Only while UTC's day has begun an hour ago can a zone an hour behind share its date.
      skip: hour === 0 && "UTC's day is younger than an hour",
      timezone: "Etc/GMT+1",
      specimens: [{ name: "Fern", state: shadow({ watering: iso(1, "00:30:00") }) }],
      expect: ["Fern:water"],
      rows: { "Fern:water": { out_eff_next: iso(1, "00:30:00"), out_days_overdue: 0 } },
    },
    {
      name: "the same date is not due today for a user without a time zone (UTC)",
      timezone: null,
      specimens: [{ name: "Fern", state: shadow({ watering: iso(1, "00:30:00") }) }],
      expect: [],
    },
    {
      name: "a time zone PostgreSQL does not know counts as UTC",
      timezone: "Mars/Olympus_Mons",
      specimens: [
        {
          name: "Fern",
          state: shadow({ watering: iso(1, "00:30:00"), photo: iso(0, "00:00:00") }),
        },
      ],
      expect: ["Fern:photo"],
    },
    {
      name: "overdue dates count whole days in the user's zone",
      timezone: "UTC",
      specimens: [
        { name: "Ivy", state: shadow({ watering: iso(-3), fertilizing: iso(-1), photo: iso(5) }) },
      ],
      expect: ["Ivy:fertilizer", "Ivy:water"],
      rows: {
        "Ivy:water": { out_eff_next: iso(-3), out_days_overdue: 3 },
        "Ivy:fertilizer": { out_eff_next: iso(-1), out_days_overdue: 1 },
      },
    },
    {
      name: "an active snooze moves a date past today; an ended one does not",
      timezone: "UTC",
      specimens: [
        {
          name: "Ivy",
          state: shadow({ watering: iso(-1), fertilizing: iso(-1), photo: iso(-1) }),
          snoozes: { water: later, photo: earlier },
        },
      ],
      expect: ["Ivy:fertilizer", "Ivy:photo"],
    },
    {
      name: "a paused feeding is not due",
      timezone: "UTC",
      specimens: [
        { name: "Ivy", state: shadow({ fertilizing: iso(-1), fertilize_paused_until: iso(10) }) },
      ],
      expect: [],
    },
    {
      name: "a missing or unreadable date leaves that task out and keeps the others",
      timezone: "UTC",
      specimens: [
        { name: "Aloe", state: shadow({ watering: iso(0, "00:00:00"), fertilizing: "soon" }) },
        { name: "Pilea", state: { status: "stable" } },
        { name: "Oak", state: "not a document" },
      ],
      expect: ["Aloe:water"],
    },
    {
      name: "a bare calendar day means that day in the user's zone",
      timezone: "Pacific/Kiritimati",
      specimens: [{ name: "Aloe", state: shadow({ photo: "LOCAL_TODAY" }) }],
      expect: ["Aloe:photo"],
    },
    {
      name: "a thirsty plant needs water today whatever its date, unless its watering is snoozed",
      timezone: "UTC",
      specimens: [
        { name: "Thirsty", state: shadow({ watering: iso(9) }, { status: "thirsty" }) },
        { name: "Dry", state: { moisture_status: "Critically Dry" } },
        { name: "Snoozed", state: { status: "thirsty" }, snoozes: { water: later } },
      ],
      expect: ["Dry:water", "Thirsty:water"],
      rows: { "Dry:water": { out_eff_next: null, out_days_overdue: 0 } },
    },
    {
      name: "a document stored as JSON text is read like an object",
      timezone: "UTC",
      specimens: [{ name: "Text", state: JSON.stringify(shadow({ photo: iso(-2) })) }],
      expect: ["Text:photo"],
    },
    {
      name: "archived plants and other people's plants are not in the plan",
      timezone: "UTC",
      specimens: [
        { name: "Archived", state: shadow({ watering: iso(-1) }), archived: true },
        { name: "Theirs", state: shadow({ watering: iso(-1) }), owner: "other" },
      ],
      expect: [],
    },
  ];

  for (const plan of cases) {
    test(plan.name, { skip: plan.skip }, async () => {
      const user = await signUp(backend, "planner");
      await backend.sql("update public.profiles set timezone = $2 where user_id = $1", [
        user.id,
        plan.timezone,
      ]);
      const [{ local_today: localToday }] = await backend.sql(
        "select to_char(now() at time zone internal.time_zone_or_utc($1), 'YYYY-MM-DD') as local_today",
        [plan.timezone],
      );
      const names = {};
      for (const specimen of plan.specimens) {
        const state =
          specimen.state?.next_care_events?.photo === "LOCAL_TODAY"
            ? shadow({ photo: localToday })
            : specimen.state;
        const id = await addSpecimen(backend, specimen.owner === "other" ? other.id : user.id, {
          display_name: specimen.name,
          shadow_state: state,
          archived_at: specimen.archived ? now.toISOString() : null,
        });
        names[id] = specimen.name;
        for (const [action, until] of Object.entries(specimen.snoozes ?? {})) {
          await backend.sql(
            `insert into public.care_snoozes (specimen_id, action, snoozed_until, skip_count)
             values ($1, $2, $3, 1)`,
            [id, action, until],
          );
        }
      }
      const { data, error } = await user.client.rpc("care_plan_today");
      assert.equal(error, null);
      const byKey = Object.fromEntries(
        data.map((row) => [`${names[row.out_specimen_id]}:${row.out_action}`, row]),
      );
      assert.deepEqual(Object.keys(byKey).sort(), plan.expect);
      for (const [key, fields] of Object.entries(plan.rows ?? {})) {
        assert.deepEqual(
          { out_eff_next: byKey[key].out_eff_next, out_days_overdue: byKey[key].out_days_overdue },
          fields,
          key,
        );
      }
    });
  }

  test("an anonymous caller gets no plan", async () => {
    assertRefused(await backend.client().rpc("care_plan_today"), "42501");
  });
});
