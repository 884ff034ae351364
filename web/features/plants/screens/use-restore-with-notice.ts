import { useOutcomeToast } from "@core/toasts/toast-context";
import { useRestoreSpecimen } from "../data/archive";
import { useSpecimensText } from "./use-specimens-text";

/**
 * Brings an archived specimen back and says how it went. The notice follows the write's own
 * promise: the screen that asked usually leaves the archive view as soon as the lists refresh.
 */
export function useRestoreWithNotice() {
  const { text } = useSpecimensText();
  const toast = useOutcomeToast();
  const restore = useRestoreSpecimen();
  return {
    pending: restore.isPending,
    restore: (specimen: { id: string; name: string }) =>
      restore.mutateAsync(specimen.id).then(
        () =>
          toast.show({
            tone: "success",
            title: text("archiveToast.restoredTitle"),
            message: text("archiveToast.restoredBody", { name: specimen.name }),
          }),
        () => toast.show({ tone: "destructive", title: text("archiveToast.restoreFailed") }),
      ),
  };
}
