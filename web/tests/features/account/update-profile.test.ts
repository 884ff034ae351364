import { describe, expect, it } from "vitest";
import { updateProfile, type ProfileWriter } from "@features/account/profile/profile-write";

interface Failures {
  rpc?: unknown;
  update?: unknown;
}

function recordingWriter(failures: Failures = {}) {
  const calls: unknown[][] = [];
  const writer: ProfileWriter = {
    rpc(name, args) {
      calls.push(["rpc", name, args]);
      return Promise.resolve({ error: failures.rpc ?? null });
    },
    from(table) {
      return {
        update(columns) {
          return {
            eq(column, value) {
              calls.push(["update", table, columns, column, value]);
              return Promise.resolve({ error: failures.update ?? null });
            },
          };
        },
      };
    },
  };
  return { writer, calls };
}

describe("updateProfile", () => {
  it.each([
    [
      "preferences alone go only to the procedure",
      { notification_preferences: { water: false } },
      [["rpc", "merge_notification_preferences", { p_patch: { water: false } }]],
    ],
    [
      "columns alone are one update filtered on the user",
      { units: "imperial" },
      [["update", "profiles", { units: "imperial" }, "user_id", "u1"]],
    ],
    [
      "the procedure runs before the update",
      { has_pets: true, notification_preferences: { away_from: null } },
      [
        ["rpc", "merge_notification_preferences", { p_patch: { away_from: null } }],
        ["update", "profiles", { has_pets: true }, "user_id", "u1"],
      ],
    ],
    ["an empty patch asks nothing", {}, []],
  ])("%s", async (_, patch, expected) => {
    const { writer, calls } = recordingWriter();
    await updateProfile(writer, "u1", patch);
    expect(calls).toEqual(expected);
  });

  it("fails without a user and writes nothing", async () => {
    const { writer, calls } = recordingWriter();
    await expect(updateProfile(writer, undefined, { units: "metric" })).rejects.toThrow(
      "Not authenticated",
    );
    expect(calls).toEqual([]);
  });

  it("stops at a refused procedure, leaving the columns unwritten", async () => {
    const refusal = new Error("unknown preference");
    const { writer, calls } = recordingWriter({ rpc: refusal });
    await expect(
      updateProfile(writer, "u1", {
        has_pets: true,
        notification_preferences: { bad: 1 } as never,
      }),
    ).rejects.toBe(refusal);
    expect(calls.map(([kind]) => kind)).toEqual(["rpc"]);
  });

  it("fails when the update is refused", async () => {
    const refusal = new Error("permission denied");
    const { writer } = recordingWriter({ update: refusal });
    await expect(updateProfile(writer, "u1", { units: "metric" })).rejects.toBe(refusal);
  });
});
