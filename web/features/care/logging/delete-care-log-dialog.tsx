import { useOutcomeToast } from "@core/toasts/toast-context";
import { useUndoCareLog } from "../data/remove-care-logs";
import { CareDialog } from "./care-dialog";
import { useCareLoggingWords } from "./use-care-logging-words";

interface DeleteCareLogDialogProps {
  logId: string;
  plantId: string;
  onClosed(removed: boolean): void;
}

/** Removes one entry of a specimen's care history, and only that one. */
export function DeleteCareLogDialog({ logId, plantId, onClosed }: DeleteCareLogDialogProps) {
  const words = useCareLoggingWords();
  const remove = useUndoCareLog();
  const toast = useOutcomeToast();
  const text = words.remove;
  return (
    <CareDialog
      eyebrow={text.eyebrow}
      title={text.title}
      busy={remove.isPending}
      onClosed={() => onClosed(remove.isSuccess)}
    >
      {(close) => (
        <>
          <p>{text.body}</p>
          {remove.isError && (
            <p role="alert" className="care-dialog__error">
              {text.failed}
            </p>
          )}
          <div className="specimen-dialog__actions">
            <button type="button" className="button" onClick={close} disabled={remove.isPending}>
              {text.keep}
            </button>
            <button
              type="button"
              className="button button--primary"
              disabled={remove.isPending}
              onClick={() =>
                remove.mutate(
                  { logId, plantId },
                  {
                    onSuccess: () => {
                      toast.show({
                        tone: "success",
                        title: words.undoNotice.doneTitle,
                        message: words.undoNotice.doneMessage,
                      });
                      close();
                    },
                  },
                )
              }
            >
              {remove.isPending ? text.removing : text.confirm}
            </button>
          </div>
        </>
      )}
    </CareDialog>
  );
}
