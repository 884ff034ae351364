import { useOutcomeToast } from "@core/toasts/toast-context";
import type { useDeleteSpecimen } from "../../data/delete-specimen";
import type { SpecimensText } from "../use-specimens-text";

interface DeleteConfirmationProps {
  specimen: { id: string; name: string };
  titleId: string;
  text: SpecimensText;
  /** The dialog's own delete, so that it can refuse to close while one runs. */
  remove: ReturnType<typeof useDeleteSpecimen>;
  onCancel(): void;
  onDeleted(): void;
}

/** The last question before a specimen and everything recorded about it are removed. */
export function DeleteConfirmation({
  specimen,
  titleId,
  text,
  remove,
  onCancel,
  onDeleted,
}: DeleteConfirmationProps) {
  const toast = useOutcomeToast();

  // The write's own promise, not the mutation's callbacks: the screen behind the dialog may
  // already be gone with the record when the delete answers.
  function confirm() {
    remove.mutateAsync(specimen.id).then(
      () => {
        toast.show({
          tone: "success",
          title: text("deleteDialog.doneTitle"),
          message: text("deleteDialog.doneBody", { name: specimen.name }),
        });
        onDeleted();
      },
      () => undefined,
    );
  }

  return (
    <div className="specimen-dialog__body">
      <h2 id={titleId}>{text("deleteDialog.title", { name: specimen.name })}</h2>
      <p>{text("deleteDialog.body")}</p>
      {remove.isError && (
        <p className="form-error" role="alert">
          {text("deleteDialog.failed")}
        </p>
      )}
      <div className="specimen-dialog__actions">
        <button
          type="button"
          className="button"
          disabled={remove.isPending}
          onClick={onCancel}
          autoFocus
        >
          {text("deleteDialog.cancel")}
        </button>
        <button
          type="button"
          className="button button--destructive"
          disabled={remove.isPending}
          onClick={confirm}
        >
          {remove.isPending ? text("deleteDialog.pending") : text("deleteDialog.confirm")}
        </button>
      </div>
    </div>
  );
}
