import { useId, useState } from "react";
import { useDeleteSpecimen } from "../../data/delete-specimen";
import { useSpecimensText } from "../use-specimens-text";
import { DeleteConfirmation } from "./delete-confirmation";
import { ModalDialog } from "./modal-dialog";
import { useClosing } from "./use-closing";

export type ArchiveDialogOutcome = "archive" | "deleted";

interface ArchiveSpecimenDialogProps {
  specimen: { id: string; name: string };
  /** The archive itself is the caller's, run once the dialog has closed. */
  onClosed(outcome: ArchiveDialogOutcome | null): void;
}

/** Archive, or, on second thought, delete for good in the same dialog. */
export function ArchiveSpecimenDialog({ specimen, onClosed }: ArchiveSpecimenDialogProps) {
  const { text } = useSpecimensText();
  const titleId = useId();
  const remove = useDeleteSpecimen();
  const [deleting, setDeleting] = useState(false);
  const dialog = useClosing<ArchiveDialogOutcome>(onClosed);
  // A delete under way finishes with its notice and the way out, so it is not walked away from.
  const dismiss = () => {
    if (!remove.isPending) dialog.close();
  };
  return (
    <ModalDialog
      labelledBy={titleId}
      closing={dialog.closing}
      onCancel={dismiss}
      onClosed={dialog.closed}
    >
      {deleting ? (
        <DeleteConfirmation
          specimen={specimen}
          titleId={titleId}
          text={text}
          remove={remove}
          onCancel={dismiss}
          onDeleted={() => dialog.close("deleted")}
        />
      ) : (
        <div className="specimen-dialog__body">
          <h2 id={titleId}>{text("archiveDialog.title", { name: specimen.name })}</h2>
          <p>{text("archiveDialog.body")}</p>
          <div className="specimen-dialog__actions">
            <button type="button" className="button" onClick={() => dialog.close()}>
              {text("archiveDialog.cancel")}
            </button>
            <button
              type="button"
              className="button button--primary"
              onClick={() => dialog.close("archive")}
            >
              {text("archiveDialog.confirm")}
            </button>
          </div>
          <button
            type="button"
            className="button button--quiet specimen-dialog__secondary"
            onClick={() => setDeleting(true)}
          >
            {text("archiveDialog.deleteInstead")}
          </button>
        </div>
      )}
    </ModalDialog>
  );
}
