import { useCallback } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useUndoCareLog } from "../data/remove-care-logs";
import { useCareLoggingWords } from "./use-care-logging-words";

/** The "Undo" of a care notice: removes the log with its companions, and says how that went. */
export function useCareUndo() {
  const undo = useUndoCareLog();
  const toast = useOutcomeToast();
  const words = useCareLoggingWords();
  // The notice outlives the dialog that logged the care, so the outcome is taken from the
  // promise: a call's own callbacks are dropped once the component that made it has gone.
  const { mutateAsync } = undo;
  return useCallback(
    (logId: string, plantId: string, companionLogIds: readonly string[] = []) => {
      const run = () =>
        mutateAsync({ logId, plantId, companionLogIds }).then(
          () =>
            toast.show({
              tone: "success",
              title: words.undoNotice.doneTitle,
              message: words.undoNotice.doneMessage,
            }),
          () =>
            toast.show({
              tone: "destructive",
              title: words.undoNotice.failedTitle,
              message: words.undoNotice.failedMessage,
              actionLabel: words.tryAgain,
              onAction: () => void run(),
            }),
        );
      return () => void run();
    },
    [mutateAsync, toast, words],
  );
}
