// Everything the care screen shows, derived once: the collection's tasks from the engine, with the
// inputs they came from.
import { useMemo } from "react";
import type { CareIntent } from "@features/account";
import { useSanctuary, type Specimen } from "@features/plants";
import { DEFAULT_CARE_WINDOW_DAYS, deriveCareTasks, type CareTask } from "../engine/tasks";
import { EMPTY_LEDGER, type CareLedger } from "../engine/ledger";
import { NO_SNOOZES, type CareSnoozes } from "../engine/snoozes";
import type { CareDayPlan } from "../engine/day-plan";
import type { CareOptIns } from "../engine/extras";
import type { CareWords } from "../engine/words";
import { useCareDayKey } from "./care-day-key";
import { useCareDayPlan, useCareLedger, useCareSnoozes } from "./care-reads";
import { useCareSettings } from "./care-settings";

export interface CareCollection {
  tasks: CareTask[];
  specimens: readonly Specimen[];
  ledger: CareLedger;
  snoozes: CareSnoozes;
  /** Null while today's plan is not loaded: then nothing is held back. */
  plan: CareDayPlan | null;
  careIntent: CareIntent;
  optIns: CareOptIns;
  dayKey: string;
  /** The instant the tasks were derived for. */
  nowMs: number;
  /** The collection itself is still loading. */
  isLoading: boolean;
  error: Error | null;
  refetch(): void;
}

/** The collection's care tasks over `windowDays`, in the words the caller passes. */
export function useCareCollection(
  words: CareWords,
  windowDays: number = DEFAULT_CARE_WINDOW_DAYS,
): CareCollection {
  const sanctuary = useSanctuary();
  const dayKey = useCareDayKey();
  const ledger = useCareLedger();
  const snoozes = useCareSnoozes();
  const plan = useCareDayPlan(dayKey);
  const { careIntent, optIns } = useCareSettings();
  const specimens = sanctuary.data;
  const ledgerData = ledger.data ?? EMPTY_LEDGER;
  const snoozeData = snoozes.data ?? NO_SNOOZES;
  const planData = plan.data ?? null;
  const derived = useMemo(() => {
    // Derived afresh on every change of input, and at least once a day through the day key.
    const nowMs = Date.now();
    const tasks = deriveCareTasks(
      specimens ?? [],
      ledgerData,
      careIntent,
      words,
      windowDays,
      snoozeData,
      planData?.keys ?? null,
      optIns,
      nowMs,
    );
    return { tasks, nowMs };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the day key stands for the current time
  }, [specimens, ledgerData, careIntent, words, windowDays, snoozeData, planData, optIns, dayKey]);
  return {
    ...derived,
    specimens: specimens ?? [],
    ledger: ledgerData,
    snoozes: snoozeData,
    plan: planData,
    careIntent,
    optIns,
    dayKey,
    isLoading: sanctuary.isLoading,
    error: sanctuary.error,
    refetch: () => void sanctuary.refetch(),
  };
}
