// The "due today" figures: the navigation badge counts with the user's snoozes, the desktop tray
// without them (a snooze reaches the tray only through the backend's plan).
import { useMemo } from "react";
import { useSanctuary } from "@features/plants";
import { careDueTodayCount, trayCareDueCount } from "../engine/buckets";
import { NO_SNOOZES } from "../engine/snoozes";
import { EMPTY_LEDGER } from "../engine/ledger";
import { useCareDayKey } from "../data/care-day-key";
import { useCareDayPlan, useCareLedger, useCareSnoozes } from "../data/care-reads";
import { useCareSettings } from "../data/care-settings";

function useDueCountInputs() {
  const sanctuary = useSanctuary();
  const dayKey = useCareDayKey();
  const ledger = useCareLedger();
  const snoozes = useCareSnoozes();
  const plan = useCareDayPlan(dayKey);
  const { careIntent, optIns } = useCareSettings();
  return { sanctuary, dayKey, ledger, snoozes, plan, careIntent, optIns };
}

/** Care due today or overdue, for the care entry's badge; 0 until the collection is known. */
export function useCareDueCount(): number {
  const { sanctuary, dayKey, ledger, snoozes, plan, careIntent, optIns } = useDueCountInputs();
  const specimens = sanctuary.data;
  const ledgerData = ledger.data ?? EMPTY_LEDGER;
  const snoozeData = snoozes.data ?? NO_SNOOZES;
  const planKeys = plan.data?.keys ?? null;
  return useMemo(
    () =>
      specimens
        ? careDueTodayCount({
            specimens,
            ledger: ledgerData,
            careIntent,
            snoozes: snoozeData,
            planKeys,
            optIns,
            nowMs: Date.now(),
          })
        : 0,
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the day key stands for the current time
    [specimens, ledgerData, careIntent, snoozeData, planKeys, optIns, dayKey],
  );
}

/** The tray's figure, or null while what it counts is still loading. */
export function useTrayCareDueCount(): number | null {
  const { sanctuary, dayKey, ledger, plan, careIntent, optIns } = useDueCountInputs();
  const specimens = sanctuary.data;
  const ledgerData = ledger.data ?? EMPTY_LEDGER;
  const planKeys = plan.data?.keys ?? null;
  const figure = useMemo(
    () =>
      specimens
        ? careDueTodayCount({
            specimens,
            ledger: ledgerData,
            careIntent,
            planKeys,
            optIns,
            nowMs: Date.now(),
          })
        : 0,
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the day key stands for the current time
    [specimens, ledgerData, careIntent, planKeys, optIns, dayKey],
  );
  return trayCareDueCount(
    {
      sanctuaryLoading: sanctuary.isLoading,
      hasSanctuary: specimens !== undefined,
      ledgerLoading: ledger.isLoading,
    },
    figure,
  );
}
