import { ALL_ZONES, ROOM_CHIPS_KEPT, ROOM_CHIPS_MAX, ROOM_SEARCH_FROM } from "./constants";
import { byName, matchesFilter, matchesPlace, type ListCriteria } from "./filters";
import type { PresentedSpecimen } from "./present-specimen";

export interface RoomChip {
  room: string;
  /** Every specimen of the room, whatever the filters. */
  total: number;
  /** Those that match the status filter and the place. */
  count: number;
}

/**
 * One chip per room, the fullest first; none when there is only one room, since a single chip
 * would filter nothing.
 */
export function deriveRoomChips(
  list: readonly Pick<PresentedSpecimen, "room" | "status">[],
  { filter, place, placeOf }: Pick<ListCriteria, "filter" | "place" | "placeOf">,
): RoomChip[] {
  const rooms = new Map<string, RoomChip>();
  for (const presented of list) {
    const chip = rooms.get(presented.room) ?? { room: presented.room, total: 0, count: 0 };
    chip.total += 1;
    if (matchesFilter(presented, filter) && matchesPlace(presented, place, placeOf))
      chip.count += 1;
    rooms.set(presented.room, chip);
  }
  if (rooms.size < 2) return [];
  return [...rooms.values()].sort(
    (a, b) => b.total - a.total || byName({ name: a.room }, { name: b.room }),
  );
}

export interface FoldedRoomChips {
  visible: RoomChip[];
  /** Behind the "+{count} rooms" chip. */
  folded: RoomChip[];
  /** The folded menu is long enough to need its search field. */
  searchable: boolean;
}

/** The chips that fit in one row, the selected room always among them, and the rest. */
export function foldRoomChips(chips: readonly RoomChip[], activeRoom: string): FoldedRoomChips {
  const active = activeRoom === ALL_ZONES ? "" : activeRoom;
  const kept = chips.filter((chip) => chip.count > 0 || chip.room === active);
  if (kept.length <= ROOM_CHIPS_MAX) return { visible: kept, folded: [], searchable: false };
  const visible = kept.slice(0, ROOM_CHIPS_KEPT);
  const folded = kept.slice(ROOM_CHIPS_KEPT);
  const chosen = folded.findIndex((chip) => chip.room === active);
  if (chosen >= 0) {
    // The selected room takes the last place in the row; the chip it displaces folds instead.
    const [selected] = folded.splice(chosen, 1) as [RoomChip];
    folded.unshift(visible.pop() as RoomChip);
    visible.push(selected);
  }
  return { visible, folded, searchable: folded.length > ROOM_SEARCH_FROM };
}

/** The folded rooms whose name contains the typed text. */
export function findRooms(folded: readonly RoomChip[], query: string): RoomChip[] {
  const wanted = query.trim().toLowerCase();
  return wanted ? folded.filter((chip) => chip.room.toLowerCase().includes(wanted)) : [...folded];
}
