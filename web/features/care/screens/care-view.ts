// What the care screen lists, derived from the engine's tasks and what this visit has hidden.
import type { Hemisphere } from "@features/account";
import type { Specimen } from "@features/plants";
import {
  bucketCareTasks,
  filterCareTasks,
  type CareBuckets,
  type CareHorizon,
  type CareTypeFilter,
} from "../engine/buckets";
import { buildDormancyView, type DormancyView } from "../engine/dormancy";
import type { CareLedger } from "../engine/ledger";
import { isRepottingDue } from "../engine/repotting";
import type { CareTask } from "../engine/tasks";
import { groupDueByRoom, runsByRoom, type DueRoom, type RoomOf, type RoomRun } from "./rooms";

export interface CareListInput {
  tasks: readonly CareTask[];
  /** Keys of tasks logged or snoozed on this visit, hidden until the ledger or snoozes refetch. */
  hidden: ReadonlySet<string>;
  type: CareTypeFilter;
  horizon: CareHorizon;
  roomOf: RoomOf;
  nowMs: number;
}

export interface CareLists {
  /** Every task still shown, of all types: what the tiles and the empty states count. */
  allTasks: CareTask[];
  allBuckets: CareBuckets;
  /** The tasks of the chosen type. */
  visibleTasks: CareTask[];
  buckets: CareBuckets;
  dueRooms: DueRoom[];
  photoRuns: RoomRun[];
  upcomingRuns: RoomRun[];
}

export function careLists(input: CareListInput): CareLists {
  const { hidden, type, horizon, roomOf, nowMs } = input;
  const allTasks = input.tasks.filter((task) => !hidden.has(task.key));
  const visibleTasks = filterCareTasks(allTasks, type);
  const buckets = bucketCareTasks(visibleTasks, horizon);
  const dueRooms = groupDueByRoom(buckets.overdue, buckets.today, roomOf, nowMs);
  return {
    allTasks,
    allBuckets: type === "all" ? buckets : bucketCareTasks(allTasks, horizon),
    visibleTasks,
    buckets,
    dueRooms,
    photoRuns: runsByRoom(buckets.photoChecks, roomOf, dueRooms),
    upcomingRuns: runsByRoom(buckets.thisWeek, roomOf, dueRooms),
  };
}

/** The key a logged repot hides its row by, apart from the task keys. */
export const repotKey = (specimenId: string): string => `${specimenId}-repot`;

/** Specimens the model asks to repot, unless a repot logged since answers it. */
export function repotDue(
  specimens: readonly Specimen[],
  ledger: CareLedger,
  hidden: ReadonlySet<string>,
  nowMs: number,
): Specimen[] {
  return specimens.filter(
    (specimen) =>
      !hidden.has(repotKey(specimen.id)) &&
      isRepottingDue(specimen.shadow_state, ledger.get(specimen.id)?.repot, nowMs),
  );
}

export interface DormantRow {
  specimen: Specimen;
  dormancy: DormancyView;
}

/** Specimens resting this season; only for users who turned seasonal care on. */
export function dormantRows(
  specimens: readonly Specimen[],
  hemisphere: Hemisphere,
  seasonalCare: boolean,
  nowMs: number,
): DormantRow[] {
  if (!seasonalCare) return [];
  const rows: DormantRow[] = [];
  for (const specimen of specimens) {
    const dormancy = buildDormancyView(specimen.dormant_seasons, hemisphere, true, nowMs);
    if (dormancy) rows.push({ specimen, dormancy });
  }
  return rows;
}
