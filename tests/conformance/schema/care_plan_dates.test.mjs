// How care_plan_today reads the due dates stored in a model state: every text a writer may have
// left there, through the official client. A date the database can read counts with the instant
// it names; text it cannot read leaves only that task out, never the whole plan.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { addSpecimen, signUp, startSchemaBackend } from "./support.mjs";

let backend;

before(async () => {
  // One account per stored text: more sign-ups than the default hourly allowance.
  backend = await startSchemaBackend({ args: ["--sign-up-per-hour=200"] });
});

after(async () => {
  await backend?.stop();
});

// Each row: the stored watering date and either the instant the plan gives for it, or null
// when the task is left out. Dates lie in the past, so a readable one is always due.
const utcCases = [
  ["2020-02-29", "2020-02-29T00:00:00.000Z"],
  ["2021-02-29", null],
  ["2020-04-31", null],
  ["2020-13-01", null],
  ["2020-00-10", null],
  ["0000-01-01", null],
  ["  2020-03-01  ", "2020-03-01T00:00:00.000Z"],
  ["2020-03-01T10:00:00Z", "2020-03-01T10:00:00.000Z"],
  ["2020-03-01T10:00Z", "2020-03-01T10:00:00.000Z"],
  ["2020-03-01T10:00:00.250Z", "2020-03-01T10:00:00.250Z"],
  ["2020-03-01T10:00:00.1234567Z", "2020-03-01T10:00:00.123Z"],
  ["2020-03-01T10:00:00+14:00", "2020-02-29T20:00:00.000Z"],
  ["2020-03-01T10:00:00-11:30", "2020-03-01T21:30:00.000Z"],
  ["2020-03-01T10:00:00+0530", "2020-03-01T04:30:00.000Z"],
  ["2020-03-01T10:00:00-03", "2020-03-01T13:00:00.000Z"],
  ["2020-03-01T10:00:00+15:00", "2020-02-29T19:00:00.000Z"],
  ["2020-03-01T10:00:00+16:00", null],
  ["2020-03-01 10:00", "2020-03-01T10:00:00.000Z"],
  ["2020-03-01T24:00:00Z", "2020-03-02T00:00:00.000Z"],
  ["2020-03-01T25:00:00Z", null],
  ["2020-03-01T10:60:00Z", null],
  ["2020-03-01T10:00:60Z", "2020-03-01T10:01:00.000Z"],
  ["2020-02-30T10:00:00Z", null],
  ["2020-03-01t10:00:00z", "2020-03-01T10:00:00.000Z"],
  ["March 1, 2020", "2020-03-01T00:00:00.000Z"],
  ["2020-03-01T10:00:00 Europe/Berlin", "2020-03-01T09:00:00.000Z"],
  ["epoch", "1970-01-01T00:00:00.000Z"],
  ["infinity", null],
  ["-infinity", null],
  ["soon", null],
  ["", null],
  [1583056800, null],
];

describe("care_plan_today reads stored dates", () => {
  // One user per text: a text that cannot be read must not change how the others are read.
  for (const [text, expected] of utcCases) {
    test(`the stored text ${JSON.stringify(text)}`, async () => {
      const user = await signUp(backend, "dates");
      await backend.sql("update public.profiles set timezone = 'UTC' where user_id = $1", [
        user.id,
      ]);
      await addSpecimen(backend, user.id, {
        shadow_state: { next_care_events: { watering: text, photo: "2020-01-01" } },
      });
      const { data, error } = await user.client.rpc("care_plan_today");
      assert.equal(error, null);
      const byAction = Object.fromEntries(data.map((row) => [row.out_action, row.out_eff_next]));
      assert.equal(byAction.water ?? null, expected);
      assert.equal(byAction.photo, "2020-01-01T00:00:00.000Z", "the plant's other tasks stay");
    });
  }

  test("an unreadable date among readable ones changes none of them", async () => {
    const user = await signUp(backend, "mixed");
    const names = {};
    for (const [index, [text]] of utcCases.entries()) {
      const id = await addSpecimen(backend, user.id, {
        shadow_state: { next_care_events: { watering: text } },
      });
      names[id] = index;
    }
    const { data, error } = await user.client.rpc("care_plan_today");
    assert.equal(error, null);
    const read = Object.fromEntries(data.map((row) => [names[row.out_specimen_id], row]));
    for (const [index, [text, expected]] of utcCases.entries()) {
      assert.equal(read[index]?.out_eff_next ?? null, expected, JSON.stringify(text));
    }
  });

  // A bare day is local midnight in the user's zone: today's is due at once, tomorrow's is not,
  // on either side of the date line.
  for (const zone of ["Pacific/Kiritimati", "Etc/GMT+12", "America/St_Johns"]) {
    test(`a bare calendar day is that day's local midnight in ${zone}`, async () => {
      const user = await signUp(backend, "midnight");
      await backend.sql("update public.profiles set timezone = $2 where user_id = $1", [
        user.id,
        zone,
      ]);
      const [day] = await backend.sql(
        `select to_char(now() at time zone $1, 'YYYY-MM-DD') as today,
                to_char(now() at time zone $1 + interval '1 day', 'YYYY-MM-DD') as tomorrow,
                to_char(now() at time zone $1 - interval '2 days', 'YYYY-MM-DD') as before,
                internal.iso((now() at time zone $1)::date::timestamp at time zone $1) as midnight`,
        [zone],
      );
      const names = {};
      for (const [name, date] of [
        ["today", day.today],
        ["tomorrow", day.tomorrow],
        ["before", day.before],
      ]) {
        const id = await addSpecimen(backend, user.id, {
          display_name: name,
          shadow_state: { next_care_events: { fertilizing: date } },
        });
        names[id] = name;
      }
      const { data, error } = await user.client.rpc("care_plan_today");
      assert.equal(error, null);
      const rows = Object.fromEntries(data.map((row) => [names[row.out_specimen_id], row]));
      assert.deepEqual(Object.keys(rows).sort(), ["before", "today"]);
      assert.equal(rows.today.out_eff_next, day.midnight);
      assert.equal(rows.today.out_days_overdue, 0);
      assert.equal(rows.before.out_days_overdue, 2);
    });
  }
});
