// The care screen's state and handlers: the type filter in the address, the rows hidden after a
// log or snooze, the rooms the user opened or closed, and the dialogs' targets.
import { useCallback, useEffect, useMemo, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import type { Specimen } from "@features/plants";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { isExtraCareAction } from "../engine/actions";
import { careIntervalDays, roundCareDays } from "../engine/intent";
import { useCareLoggingWords } from "../logging/use-care-logging-words";
import { useLogExtraCare } from "../logging/use-log-extra-care";
import type { CareTypeFilter } from "../engine/buckets";
import { careTaskCaptureRoute } from "../engine/buckets";
import type { CareTask } from "../engine/tasks";
import { careLists, dormantRows, repotDue, repotKey } from "./care-view";
import { careEmptyState, showsCareTiles } from "./empty-state";
import { isRoomOpen, quietRooms, type RoomToggles } from "./rooms";
import { countDoneToday, countThisWeek, overdueBreakdown } from "./tiles";
import { CARE_TYPE_PARAM, careTypeSegments, parseCareType, withCareType } from "./type-filter";
import { useCareInputs } from "./use-care-inputs";

/** The dialogs the screen can have open, each with what it acts on. */
export type CareSheet =
  | { kind: "hydrate"; task: CareTask }
  | { kind: "nourish"; task: CareTask }
  | { kind: "snooze"; task: CareTask }
  | { kind: "repot"; specimen: Specimen };

const without = (set: ReadonlySet<string>, key: string): Set<string> => {
  const next = new Set(set);
  next.delete(key);
  return next;
};

/** The parts of the screen's state that only live while it is open. */
function useVisitState(ledgerUpdatedAt: number, snoozesUpdatedAt: number) {
  const [hidden, setHidden] = useState<ReadonlySet<string>>(() => new Set());
  const [pending, setPending] = useState<ReadonlySet<string>>(() => new Set());
  const [toggles, setToggles] = useState<RoomToggles>(() => new Map());
  const [sheet, setSheet] = useState<CareSheet | null>(null);

  // Once the ledger or the snoozes have been read again they speak for the logged or pushed-back
  // care themselves, so the rows hidden in the meantime are let go.
  useEffect(() => {
    setHidden((current) => (current.size === 0 ? current : new Set()));
  }, [ledgerUpdatedAt, snoozesUpdatedAt]);

  return {
    hidden,
    hide: useCallback((key: string) => setHidden((current) => new Set(current).add(key)), []),
    pending,
    startPending: useCallback(
      (key: string) => setPending((current) => new Set(current).add(key)),
      [],
    ),
    endPending: useCallback((key: string) => setPending((current) => without(current, key)), []),
    toggles,
    setToggles,
    sheet,
    setSheet,
  };
}

export function useCareTasks() {
  const inputs = useCareInputs();
  const { nowMs, roomOf, horizon } = inputs;
  const specimens = inputs.loadedSpecimens;
  const [params, setParams] = useSearchParams();
  const navigate = useNavigate();
  const type = parseCareType(params.get(CARE_TYPE_PARAM));
  const visit = useVisitState(inputs.ledgerUpdatedAt, inputs.snoozesUpdatedAt);
  const { hidden, hide, pending, startPending, endPending, toggles, setToggles, setSheet } = visit;
  const { logExtra } = useLogExtraCare();
  const toast = useOutcomeToast();
  const words = useCareLoggingWords();
  const specimenById = useMemo(
    () => new Map((specimens ?? []).map((specimen) => [specimen.id, specimen])),
    [specimens],
  );
  /** The days quoted in a notice: the interval the engine schedules this care by. */
  const intervalOf = useCallback(
    (task: CareTask) => {
      const specimen = specimenById.get(task.plantId);
      return specimen
        ? roundCareDays(careIntervalDays(specimen, task.action, inputs.careIntent))
        : null;
    },
    [specimenById, inputs.careIntent],
  );

  const lists = useMemo(
    () => careLists({ tasks: inputs.tasks, hidden, type, horizon, roomOf, nowMs }),
    [inputs.tasks, hidden, type, horizon, roomOf, nowMs],
  );

  // Per specimen, so worked out only when the collection or the settings change.
  const { optIns, ledger, careIntent, seasonalCare } = inputs;
  const segments = useMemo(
    () => careTypeSegments(specimens ?? [], optIns, type),
    [specimens, optIns, type],
  );
  const restingAndRepot = useMemo(() => {
    if (type !== "all") return { repotRows: [], dormantRows: [] };
    const collection = specimens ?? [];
    return {
      repotRows: repotDue(collection, ledger, hidden, nowMs),
      dormantRows: dormantRows(collection, careIntent.hemisphere, seasonalCare, nowMs),
    };
  }, [type, specimens, ledger, hidden, nowMs, careIntent, seasonalCare]);

  const failed = inputs.sanctuary.isError;
  const specimenCount = specimens?.length;

  const setType = useCallback(
    (next: CareTypeFilter) =>
      setParams((current) => withCareType(current, next), { replace: true }),
    [setParams],
  );

  const toggleRoom = useCallback(
    (index: number) => {
      const room = lists.dueRooms[index];
      if (!room) return;
      const open = isRoomOpen(lists.dueRooms, index, toggles);
      setToggles(new Map(toggles).set(room.key, !open));
    },
    [lists.dueRooms, toggles, setToggles],
  );

  const onTaskPress = useCallback(
    (task: CareTask) => {
      if (pending.has(task.key)) return;
      if (task.action === "watering") setSheet({ kind: "hydrate", task });
      else if (task.action === "fertilizing") setSheet({ kind: "nourish", task });
      else if (task.action === "photo") {
        const route = careTaskCaptureRoute(task);
        if (route) void navigate(route);
      } else if (isExtraCareAction(task.action)) {
        const specimen = specimenById.get(task.plantId);
        if (!specimen) return;
        // One tap logs it; the key takes no second press until the log has finished.
        startPending(task.key);
        logExtra(specimen, task.action, intervalOf(task), {
          onSuccess: () => {
            hide(task.key);
            endPending(task.key);
          },
          onError: () => {
            endPending(task.key);
            toast.show({ tone: "destructive", title: words.interrupted });
          },
        });
      }
    },
    [
      pending,
      setSheet,
      navigate,
      specimenById,
      startPending,
      endPending,
      hide,
      logExtra,
      intervalOf,
      toast,
      words,
    ],
  );

  return {
    inputs,
    type,
    setType,
    segments,
    lists,
    emptyState: careEmptyState({
      specimenCount,
      failed,
      allCount: lists.allTasks.length,
      visibleCount: lists.visibleTasks.length,
      type,
    }),
    showTiles: showsCareTiles(specimenCount, failed),
    tiles: {
      dueToday: lists.allBuckets.today.length,
      overdue: lists.allBuckets.overdue.length,
      overdueBreakdown: overdueBreakdown(lists.allBuckets.overdue),
      thisWeek: horizon === "due" ? null : countThisWeek(lists.allTasks, nowMs),
      doneToday: countDoneToday(inputs.ledger, nowMs),
    },
    quietRooms: lists.dueRooms.length > 0 ? quietRooms(inputs.allRooms, lists.dueRooms) : [],
    isRoomOpen: (index: number) => isRoomOpen(lists.dueRooms, index, toggles),
    toggleRoom,
    ...restingAndRepot,
    pendingKeys: pending,
    onTaskPress,
    onLaterPress: useCallback((task: CareTask) => setSheet({ kind: "snooze", task }), [setSheet]),
    onRepotPress: useCallback(
      (specimen: Specimen) => setSheet({ kind: "repot", specimen }),
      [setSheet],
    ),
    sheet: visit.sheet,
    closeSheets: useCallback(() => setSheet(null), [setSheet]),
    /** A dialog has gone; `loggedKey` names the row its log answered, hidden at once. */
    onSheetClosed: useCallback(
      (loggedKey: string | null) => {
        if (loggedKey) hide(loggedKey);
        setSheet(null);
      },
      [hide, setSheet],
    ),
    specimenOf: (plantId: string) => specimenById.get(plantId),
    intervalOf,
    repotKey,
  };
}
