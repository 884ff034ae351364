// The care screen works room by room: the due tasks grouped by where their plants stand, the
// rooms with nothing due, and the runs of later groups in the same room order.
import { calendarDaysFrom, careDayOf, instantOf } from "../engine/dates";
import type { CareTask } from "../engine/tasks";

/** The room of every specimen without a location. No typed location can equal it. */
export const NO_ROOM_KEY = "\u0000no-room";

/** How many due rooms start open; the user's toggles override it. */
export const ROOMS_OPEN_BY_DEFAULT = 2;

/** The room a location names: its trimmed text, or null when there is none. */
export function roomName(location: string | null | undefined): string | null {
  const trimmed = location?.trim() ?? "";
  return trimmed === "" ? null : trimmed;
}

export const roomKeyOf = (location: string | null | undefined): string =>
  roomName(location) ?? NO_ROOM_KEY;

/** A specimen id to its room key. */
export type RoomOf = (plantId: string) => string;

/** Whole days a due date lies before today: 0 for today, later or no date. */
export function daysLate(dueIso: string | null, nowMs: number): number {
  const dueMs = instantOf(dueIso);
  if (Number.isNaN(dueMs)) return 0;
  return Math.max(0, -calendarDaysFrom(careDayOf(nowMs), dueMs));
}

export interface DueRow {
  task: CareTask;
  overdue: boolean;
  /** The first row of its specimen: only that one shows the photo. */
  first: boolean;
}

export interface DueRoom {
  key: string;
  /** Null for the no-room group. */
  name: string | null;
  plantCount: number;
  rows: DueRow[];
  /** The oldest lateness among its overdue rows, in days; 0 when none is late. */
  oldestDaysLate: number;
}

// A task without a date is due now.
const dueMsOf = (task: CareTask, nowMs: number): number => {
  const ms = instantOf(task.dueIso);
  return Number.isNaN(ms) ? nowMs : ms;
};

const byName = (a: string, b: string): number => a.localeCompare(b);

interface Gathered {
  key: string;
  plants: Map<string, { name: string; earliestMs: number; rows: DueRow[] }>;
  earliestMs: number;
  rowCount: number;
  oldestDaysLate: number;
}

function roomOrder(a: Gathered, b: Gathered): number {
  const aNoRoom = a.key === NO_ROOM_KEY;
  if (aNoRoom !== (b.key === NO_ROOM_KEY)) return aNoRoom ? 1 : -1;
  const aDay = careDayOf(a.earliestMs).todayMs;
  const bDay = careDayOf(b.earliestMs).todayMs;
  if (aDay !== bDay) return aDay - bDay;
  if (a.rowCount !== b.rowCount) return b.rowCount - a.rowCount;
  return byName(a.key, b.key);
}

/**
 * The overdue and today's tasks by room: within a room the plants by their earliest due time and
 * name, each plant's tasks by due time; named rooms before the no-room group, then the room due
 * earliest by day, the busier room first, then by name.
 */
export function groupDueByRoom(
  overdue: readonly CareTask[],
  today: readonly CareTask[],
  roomOf: RoomOf,
  nowMs: number,
): DueRoom[] {
  const rooms = new Map<string, Gathered>();
  const add = (task: CareTask, isOverdue: boolean) => {
    const key = roomOf(task.plantId);
    let room = rooms.get(key);
    if (!room) {
      room = { key, plants: new Map(), earliestMs: Infinity, rowCount: 0, oldestDaysLate: 0 };
      rooms.set(key, room);
    }
    const dueMs = dueMsOf(task, nowMs);
    let plant = room.plants.get(task.plantId);
    if (!plant) {
      plant = { name: task.plantName, earliestMs: dueMs, rows: [] };
      room.plants.set(task.plantId, plant);
    }
    plant.earliestMs = Math.min(plant.earliestMs, dueMs);
    plant.rows.push({ task, overdue: isOverdue, first: false });
    room.earliestMs = Math.min(room.earliestMs, dueMs);
    room.rowCount += 1;
    if (isOverdue)
      room.oldestDaysLate = Math.max(room.oldestDaysLate, daysLate(task.dueIso, nowMs));
  };
  for (const task of overdue) add(task, true);
  for (const task of today) add(task, false);

  return [...rooms.values()].sort(roomOrder).map((room) => {
    const plants = [...room.plants.values()].sort(
      (a, b) => a.earliestMs - b.earliestMs || byName(a.name, b.name),
    );
    const rows = plants.flatMap((plant) =>
      plant.rows
        .sort((a, b) => dueMsOf(a.task, nowMs) - dueMsOf(b.task, nowMs))
        .map((row, index) => ({ ...row, first: index === 0 })),
    );
    return {
      key: room.key,
      name: room.key === NO_ROOM_KEY ? null : room.key,
      plantCount: plants.length,
      rows,
      oldestDaysLate: room.oldestDaysLate,
    };
  });
}

/** The rooms with nothing due, by name, the no-room group last. */
export function quietRooms(
  allRooms: Iterable<string>,
  dueRooms: readonly { key: string }[],
): string[] {
  const due = new Set(dueRooms.map((room) => room.key));
  const quiet = [...new Set(allRooms)].filter((key) => !due.has(key));
  return quiet.sort((a, b) => (a === NO_ROOM_KEY ? 1 : b === NO_ROOM_KEY ? -1 : byName(a, b)));
}

/** The user's toggles, by room key: open (true) or closed (false). */
export type RoomToggles = ReadonlyMap<string, boolean>;

export function isRoomOpen(
  rooms: readonly { key: string }[],
  index: number,
  toggles: RoomToggles,
): boolean {
  const room = rooms[index];
  if (!room) return false;
  return toggles.get(room.key) ?? index < ROOMS_OPEN_BY_DEFAULT;
}

export interface RoomRun {
  key: string;
  /** Null for the no-room run. */
  name: string | null;
  tasks: CareTask[];
}

/**
 * A later group's tasks by room: the due rooms' order first, rooms with nothing due now after them
 * by name, the no-room run last; within a run by due time, undated last.
 */
export function runsByRoom(
  tasks: readonly CareTask[],
  roomOf: RoomOf,
  dueRooms: readonly { key: string }[],
): RoomRun[] {
  const runs = new Map<string, CareTask[]>();
  for (const task of tasks) {
    const key = roomOf(task.plantId);
    const run = runs.get(key);
    if (run) run.push(task);
    else runs.set(key, [task]);
  }
  const dueOrder = new Map(dueRooms.map((room, index) => [room.key, index]));
  const rank = (key: string) =>
    key === NO_ROOM_KEY ? dueRooms.length + 1 : (dueOrder.get(key) ?? dueRooms.length);
  const timeOf = (task: CareTask) => {
    const ms = instantOf(task.dueIso);
    return Number.isNaN(ms) ? Number.MAX_VALUE : ms;
  };
  return [...runs.entries()]
    .sort(([a], [b]) => rank(a) - rank(b) || byName(a, b))
    .map(([key, run]) => ({
      key,
      name: key === NO_ROOM_KEY ? null : key,
      tasks: run.sort((a, b) => timeOf(a) - timeOf(b)),
    }));
}

/** Room captions only tell something when there are several runs or the one run has a room. */
export const showsRunCaptions = (runs: readonly RoomRun[]): boolean =>
  runs.length > 1 || (runs.length === 1 && runs[0]?.name !== null);
