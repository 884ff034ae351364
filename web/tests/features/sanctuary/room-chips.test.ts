import { describe, expect, it } from "vitest";
import { ALL_ZONES } from "@features/sanctuary/model/constants";
import {
  deriveRoomChips,
  findRooms,
  foldRoomChips,
  type RoomChip,
} from "@features/sanctuary/model/room-chips";
import type { PresentedSpecimen } from "@features/sanctuary/model/present-specimen";

type Item = Pick<PresentedSpecimen, "room" | "status">;
const items = (room: string, count: number, status: Item["status"] = "thriving"): Item[] =>
  Array.from({ length: count }, () => ({ room, status }));

const placeOf = (room: string) => (room === "Porch" ? "outdoor" : "indoor");

describe("deriveRoomChips", () => {
  const list = [
    ...items("Office", 2),
    ...items("Kitchen", 3, "attention"),
    ...items("Bath", 2, "thriving"),
    ...items("Porch", 1, "attention"),
  ];

  it("orders rooms by their size, then by name, and counts what the filters keep", () => {
    expect(deriveRoomChips(list, { filter: "Need", place: "indoor", placeOf })).toEqual([
      { room: "Kitchen", total: 3, count: 3 },
      { room: "Bath", total: 2, count: 0 },
      { room: "Office", total: 2, count: 0 },
      { room: "Porch", total: 1, count: 0 },
    ]);
  });

  it("offers no chips for a single room", () => {
    expect(deriveRoomChips(items("Office", 4), { filter: "All", place: "all", placeOf })).toEqual(
      [],
    );
  });
});

const chips = (count: number): RoomChip[] =>
  Array.from({ length: count }, (_, index) => ({
    room: `Room ${String.fromCharCode(65 + index)}`,
    total: 40 - index,
    count: 1,
  }));
const rooms = (list: readonly RoomChip[]) => list.map((chip) => chip.room.slice(5)).join("");

describe("foldRoomChips", () => {
  it.each([
    ["eight all show", 8, ALL_ZONES, "ABCDEFGH", "", false],
    ["nine: six show and three fold", 9, ALL_ZONES, "ABCDEF", "GHI", false],
    ["a selected folded room moves into the row", 9, "Room H", "ABCDEH", "FGI", false],
    ["a selected visible room stays put", 9, "Room B", "ABCDEF", "GHI", false],
    [
      "past twelve folded, the menu can be searched",
      19,
      ALL_ZONES,
      "ABCDEF",
      "GHIJKLMNOPQRS",
      true,
    ],
    ["twelve folded are still a plain list", 18, ALL_ZONES, "ABCDEF", "GHIJKLMNOPQR", false],
  ])("%s", (_, count, active, visible, folded, searchable) => {
    const result = foldRoomChips(chips(count), active);
    expect([rooms(result.visible), rooms(result.folded), result.searchable]).toEqual([
      visible,
      folded,
      searchable,
    ]);
  });

  it("drops rooms with nothing to show, but never the selected one", () => {
    const list = chips(10).map((chip, index) => (index % 2 ? { ...chip, count: 0 } : chip));
    expect(rooms(foldRoomChips(list, ALL_ZONES).visible)).toBe("ACEGI");
    expect(rooms(foldRoomChips(list, "Room J").visible)).toBe("ACEGIJ");
  });

  it("finds folded rooms by contained text", () => {
    const folded = [
      { room: "Guest bath", total: 1, count: 1 },
      { room: "Hall", total: 1, count: 1 },
    ];
    expect(findRooms(folded, " BATH").map((chip) => chip.room)).toEqual(["Guest bath"]);
    expect(findRooms(folded, "zzz")).toEqual([]);
    expect(findRooms(folded, "")).toEqual(folded);
  });
});
