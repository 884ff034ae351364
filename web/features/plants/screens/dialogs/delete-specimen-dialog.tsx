import { useId } from "react";
import { useDeleteSpecimen } from "../../data/delete-specimen";
import { useSpecimensText } from "../use-specimens-text";
import { DeleteConfirmation } from "./delete-confirmation";
import { ModalDialog } from "./modal-dialog";
import { useClosing } from "./use-closing";

interface DeleteSpecimenDialogProps {
  specimen: { id: string; name: string };
  /** Told whether the specimen was deleted, once the dialog has closed. */
  onClosed(deleted: boolean): void;
}

export function DeleteSpecimenDialog({ specimen, onClosed }: DeleteSpecimenDialogProps) {
  const { text } = useSpecimensText();
  const titleId = useId();
  const remove = useDeleteSpecimen();
  const dialog = useClosing<"deleted">((outcome) => onClosed(outcome === "deleted"));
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
      <DeleteConfirmation
        specimen={specimen}
        titleId={titleId}
        text={text}
        remove={remove}
        onCancel={dismiss}
        onDeleted={() => dialog.close("deleted")}
      />
    </ModalDialog>
  );
}
