import { describe, expect, it } from "vitest";
import type { CareAction, CareBucket, CareTask } from "@features/care";
import {
  daysLate,
  groupDueByRoom,
  isRoomOpen,
  NO_ROOM_KEY,
  quietRooms,
  roomKeyOf,
  roomName,
  runsByRoom,
  showsRunCaptions,
} from "@features/care/screens/rooms";
import { ms, plusDays, timeZoneForFile } from "../fixtures";

timeZoneForFile("Europe/Berlin");

const NOW = "2026-03-10T10:00:00+01:00";
const NOW_MS = ms(NOW);

const task = (
  plantId: string,
  action: CareAction,
  dueIso: string | null,
  bucket: CareBucket = "today",
  plantName = plantId,
): CareTask => ({
  key: `${plantId}-${action}`,
  plantId,
  plantName,
  imageUrl: null,
  action,
  label: `${action} ${plantName}`,
  meta: "",
  urgent: bucket === "overdue",
  bucket,
  dueIso,
});

const roomsOf =
  (rooms: Record<string, string | null>) =>
  (plantId: string): string =>
    roomKeyOf(rooms[plantId] ?? null);

describe("roomName", () => {
  it.each([
    ["  Kitchen ", "Kitchen"],
    ["Kitchen", "Kitchen"],
    ["   ", null],
    ["", null],
    [null, null],
  ])("%j → %j", (location, name) => {
    expect(roomName(location)).toBe(name);
    expect(roomKeyOf(location)).toBe(name ?? NO_ROOM_KEY);
  });

  it("keeps the no-room key apart from any typed location", () => {
    expect(roomKeyOf("no-room")).not.toBe(NO_ROOM_KEY);
  });
});

describe("daysLate", () => {
  it.each([
    [plusDays(NOW, -3), 3],
    // Late last night is one day late, not zero: days count from midnight to midnight.
    ["2026-03-09T23:30:00+01:00", 1],
    ["2026-03-10T00:00:00+01:00", 0],
    [plusDays(NOW, 2), 0],
    [null, 0],
    ["not a date", 0],
  ])("%j → %d", (due, days) => {
    expect(daysLate(due, NOW_MS)).toBe(days);
  });
});

describe("groupDueByRoom", () => {
  it("orders named rooms by their earliest due day, the busier first, then by name; no room last", () => {
    const roomOf = roomsOf({
      a: null,
      b: "Bedroom",
      c: "Kitchen",
      d: "Kitchen",
      e: "Attic",
      f: "Hall",
    });
    const overdue = [task("a", "watering", plusDays(NOW, -9), "overdue")];
    const today = [
      task("b", "watering", NOW),
      task("c", "watering", NOW),
      task("d", "fertilizing", NOW),
      task("e", "watering", NOW),
      task("f", "watering", plusDays(NOW, -2), "overdue"),
    ];
    const rooms = groupDueByRoom(overdue, today, roomOf, NOW_MS);
    expect(rooms.map((room) => room.name)).toEqual(["Hall", "Kitchen", "Attic", "Bedroom", null]);
    expect(rooms.at(-1)?.key).toBe(NO_ROOM_KEY);
  });

  it("orders plants by their earliest task, then name; each plant's tasks by time; marks firsts", () => {
    const roomOf = () => "Kitchen";
    const overdue = [task("p2", "fertilizing", plusDays(NOW, -4), "overdue", "Zamia")];
    const today = [
      task("p1", "watering", "2026-03-10T12:00:00+01:00", "today", "Monstera"),
      task("p1", "mist", "2026-03-10T00:00:00+01:00", "today", "Monstera"),
      task("p3", "watering", "2026-03-10T00:00:00+01:00", "today", "Aloe"),
      task("p2", "watering", NOW, "today", "Zamia"),
    ];
    const [room] = groupDueByRoom(overdue, today, roomOf, NOW_MS);
    expect(room?.rows.map((row) => [row.task.key, row.overdue, row.first])).toEqual([
      ["p2-fertilizing", true, true],
      ["p2-watering", false, false],
      ["p3-watering", false, true],
      ["p1-mist", false, true],
      ["p1-watering", false, false],
    ]);
    expect(room?.plantCount).toBe(3);
    expect(room?.oldestDaysLate).toBe(4);
  });

  it("counts a task without a date as due now", () => {
    const roomOf = () => "Kitchen";
    const today = [
      task("p1", "watering", "2026-03-10T18:00:00+01:00", "today", "Aloe"),
      task("p2", "watering", null, "today", "Begonia"),
    ];
    const [room] = groupDueByRoom([], today, roomOf, NOW_MS);
    expect(room?.rows.map((row) => row.task.plantId)).toEqual(["p2", "p1"]);
    expect(room?.oldestDaysLate).toBe(0);
  });
});

describe("quietRooms", () => {
  it("lists rooms without due tasks by name, the no-room group last", () => {
    const all = ["Kitchen", NO_ROOM_KEY, "attic", "Bedroom", "Kitchen", "Hall"];
    expect(quietRooms(all, [{ key: "Kitchen" }])).toEqual([
      "attic",
      "Bedroom",
      "Hall",
      NO_ROOM_KEY,
    ]);
    expect(quietRooms(["Kitchen"], [{ key: "Kitchen" }])).toEqual([]);
  });
});

describe("isRoomOpen", () => {
  const rooms = [{ key: "Kitchen" }, { key: "Hall" }, { key: "Bedroom" }];
  it.each([
    ["no toggles: the first two", new Map<string, boolean>(), [true, true, false]],
    [
      "the third opened and the first closed",
      new Map([
        ["Bedroom", true],
        ["Kitchen", false],
      ]),
      [false, true, true],
    ],
    // A toggle belongs to its room, not to a position, so it follows the room when order changes.
    ["a toggle of a room no longer due", new Map([["Attic", false]]), [true, true, false]],
  ])("%s", (_case, toggles, open) => {
    expect(rooms.map((_room, index) => isRoomOpen(rooms, index, toggles))).toEqual(open);
  });

  it("a position past the end is closed", () => {
    expect(isRoomOpen(rooms, 3, new Map())).toBe(false);
  });
});

describe("runsByRoom", () => {
  const roomOf = roomsOf({ a: "Kitchen", b: "Hall", c: null, d: "Attic", e: "Bedroom", f: "Hall" });
  const dueRooms = [{ key: "Kitchen" }, { key: "Hall" }];

  it("follows the due rooms, then other rooms by name, the no-room run last; tasks by time", () => {
    const tasks = [
      task("c", "watering", plusDays(NOW, 1), "thisWeek"),
      task("e", "watering", plusDays(NOW, 2), "thisWeek"),
      task("f", "watering", plusDays(NOW, 5), "thisWeek"),
      task("d", "watering", plusDays(NOW, 3), "thisWeek"),
      task("b", "photo", null, "thisWeek"),
      task("b", "watering", plusDays(NOW, 4), "thisWeek"),
      task("a", "watering", plusDays(NOW, 6), "thisWeek"),
    ];
    const runs = runsByRoom(tasks, roomOf, dueRooms);
    expect(runs.map((run) => [run.name, run.tasks.map((t) => t.key)])).toEqual([
      ["Kitchen", ["a-watering"]],
      ["Hall", ["b-watering", "f-watering", "b-photo"]],
      ["Attic", ["d-watering"]],
      ["Bedroom", ["e-watering"]],
      [null, ["c-watering"]],
    ]);
    expect(showsRunCaptions(runs)).toBe(true);
  });

  it.each([
    ["one run without a room", ["c"], false],
    ["one run with a room", ["a"], true],
    ["no runs", [], false],
  ])("captions: %s", (_case, plants, shown) => {
    const tasks = plants.map((plant) => task(plant, "watering", NOW, "thisWeek"));
    expect(showsRunCaptions(runsByRoom(tasks, roomOf, dueRooms))).toBe(shown);
  });
});
