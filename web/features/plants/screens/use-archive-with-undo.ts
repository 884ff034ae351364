import { useOutcomeToast } from "@core/toasts/toast-context";
import { useArchiveSpecimen, useRestoreSpecimen } from "../data/archive";
import { archiveWithUndo } from "./archive-with-undo";
import { useSpecimensText } from "./use-specimens-text";

/** `archiveWithUndo` bound to the archive writes and the page's toasts. */
export function useArchiveWithUndo() {
  const { text } = useSpecimensText();
  const toast = useOutcomeToast();
  const archive = useArchiveSpecimen();
  const restore = useRestoreSpecimen();
  return (specimen: { id: string; name: string }, leave: () => void) =>
    archiveWithUndo(specimen, {
      archive: archive.mutateAsync,
      restore: restore.mutateAsync,
      leave,
      notify: toast.show,
      text,
    });
}
