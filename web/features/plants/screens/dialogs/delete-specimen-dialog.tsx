import { useId } from "react";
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
  const dialog = useClosing<"deleted">((outcome) => onClosed(outcome === "deleted"));
  return (
    <ModalDialog
      labelledBy={titleId}
      closing={dialog.closing}
      onCancel={() => dialog.close()}
      onClosed={dialog.closed}
    >
      <DeleteConfirmation
        specimen={specimen}
        titleId={titleId}
        text={text}
        onCancel={() => dialog.close()}
        onDeleted={() => dialog.close("deleted")}
      />
    </ModalDialog>
  );
}
