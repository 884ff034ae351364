import { useCallback } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useUndoCareLog } from "../data/remove-care-logs";
import { useCareLoggingWords } from "./use-care-logging-words";

/** The "Undo" of a care notice: removes the log with its companions, and says how that went. */
export function useCareUndo() {
  const undo = useUndoCareLog();
  const toast = useOutcomeToast();
  const words = useCareLoggingWords();
  const { mutate } = undo;
  return useCallback(
    (logId: string, plantId: string, companionLogIds: readonly string[] = []) => {
      const run = () =>
        mutate(
          { logId, plantId, companionLogIds },
          {
            onSuccess: () =>
              toast.show({
                tone: "success",
                title: words.undoNotice.doneTitle,
                message: words.undoNotice.doneMessage,
              }),
            onError: () =>
              toast.show({
                tone: "destructive",
                title: words.undoNotice.failedTitle,
                message: words.undoNotice.failedMessage,
                actionLabel: words.tryAgain,
                onAction: run,
              }),
          },
        );
      return run;
    },
    [mutate, toast, words],
  );
}
