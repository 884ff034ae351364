import { describe, expect, it } from "vitest";
import { sortByTaskOrder, taskOrderOf } from "@features/care/engine/task-order";

const DAY = 86_400_000;
const T = Date.parse("2026-06-10T08:00:00.000Z");

/** The order a stable sort by comparison gives. */
const byComparison = (order: number[]) =>
  order
    .map((value, index) => ({ value, index }))
    .sort((a, b) => a.value - b.value)
    .map((entry) => entry.index);

const positions = (order: number[]) => order.map((_, index) => index);

describe("sortByTaskOrder", () => {
  it.each([
    ["nothing", []],
    ["one task", [taskOrderOf(false, "watering", T)]],
    ["equal numbers keep their places", [5, 5, 5, 5]],
    ["numbers apart in the lowest byte only", [T + 3, T + 1, T + 2, T + 1, T]],
    ["numbers apart in the highest bytes only", [2 ** 52, 2 ** 50, 2 ** 52, 0, 2 ** 50]],
    [
      "groups over dates, undated last in their group",
      [
        taskOrderOf(false, "photo", T),
        taskOrderOf(false, "watering", Number.NaN),
        taskOrderOf(true, "fertilizing", T + DAY),
        taskOrderOf(false, "watering", T - DAY),
        taskOrderOf(false, "mist", T),
        taskOrderOf(true, "watering", T + DAY),
        taskOrderOf(false, "watering", 0),
      ],
    ],
  ])("%s", (_case, order) => {
    expect(sortByTaskOrder(positions(order), order)).toEqual(byComparison(order));
  });

  it("agrees with a stable comparison sort over a large list with many ties", () => {
    let state = 11;
    const random = () => {
      state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
      return state / 2_147_483_648;
    };
    const actions = ["watering", "fertilizing", "photo", "rotate", "mist"] as const;
    const order = Array.from({ length: 5000 }, () =>
      taskOrderOf(
        random() < 0.3,
        actions[Math.floor(random() * actions.length)] ?? "watering",
        random() < 0.05 ? Number.NaN : T + Math.floor(random() * 40 - 20) * DAY,
      ),
    );
    expect(sortByTaskOrder(positions(order), order)).toEqual(byComparison(order));
  });
});
