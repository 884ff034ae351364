import type { ToastOptions } from "@core/toasts/toast-model";
import type { SpecimensText } from "./use-specimens-text";

export interface ArchiveWithUndoParts {
  archive(specimenId: string): Promise<unknown>;
  restore(specimenId: string): Promise<unknown>;
  /** Leaves the archived specimen's screen, which has nothing left to show. */
  leave(): void;
  notify(toast: ToastOptions): void;
  text: SpecimensText;
}

/**
 * Archives a specimen and offers to take it back. The screen is left only once the archive is
 * written, so a failure leaves the user where they were, with the plant still in front of them.
 */
export async function archiveWithUndo(
  specimen: { id: string; name: string },
  { archive, restore, leave, notify, text }: ArchiveWithUndoParts,
): Promise<boolean> {
  try {
    await archive(specimen.id);
  } catch {
    notify({ tone: "destructive", title: text("archiveToast.failed") });
    return false;
  }
  leave();
  notify({
    tone: "success",
    title: text("archiveToast.doneTitle"),
    message: text("archiveToast.doneBody", { name: specimen.name }),
    actionLabel: text("archiveToast.undo"),
    onAction: () => {
      restore(specimen.id).then(
        () =>
          notify({
            tone: "success",
            title: text("archiveToast.restoredTitle"),
            message: text("archiveToast.restoredBody", { name: specimen.name }),
          }),
        () => notify({ tone: "destructive", title: text("archiveToast.restoreFailed") }),
      );
    },
  });
  return true;
}
