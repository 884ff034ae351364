import { useCallback } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import type { LoggedCare } from "../data/log-care";
import type { Notice } from "./care-log-copy";
import { useCareUndo } from "./use-care-undo";
import { useCareLoggingWords } from "./use-care-logging-words";

/** The notice after a log, carrying the "Undo" that removes it and what was written with it. */
export function useLoggedNotice() {
  const toast = useOutcomeToast();
  const undoAction = useCareUndo();
  const words = useCareLoggingWords();
  return useCallback(
    (notice: Notice, logged: LoggedCare) =>
      toast.show({
        tone: "success",
        ...notice,
        actionLabel: words.undo,
        onAction: undoAction(logged.log.id, logged.log.specimenId, logged.companionLogIds),
      }),
    [toast, undoAction, words],
  );
}
