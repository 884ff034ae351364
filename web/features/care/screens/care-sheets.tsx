import { ConfirmHydrateDialog } from "../logging/confirm-hydrate-dialog";
import { ConfirmNourishDialog } from "../logging/confirm-nourish-dialog";
import { ConfirmRepotDialog } from "../logging/confirm-repot-dialog";
import { SnoozeTaskDialog } from "../logging/snooze-task-dialog";
import { SNOOZE_ACTION } from "../engine/actions";
import type { useCareTasks } from "./use-care-tasks";

/** The one dialog the care screen has open, if any. */
export function CareSheets({ care }: { care: ReturnType<typeof useCareTasks> }) {
  const { sheet } = care;
  if (!sheet) return null;
  if (sheet.kind === "repot")
    return (
      <ConfirmRepotDialog
        specimen={sheet.specimen}
        onClosed={(logged) => care.onSheetClosed(logged ? care.repotKey(sheet.specimen.id) : null)}
      />
    );
  const { task } = sheet;
  const specimen = care.specimenOf(task.plantId);
  if (sheet.kind === "snooze") {
    if (task.action !== "watering" && task.action !== "fertilizing" && task.action !== "photo")
      return null;
    return (
      <SnoozeTaskDialog
        specimenId={task.plantId}
        action={SNOOZE_ACTION[task.action]}
        onClosed={() => care.onSheetClosed(null)}
      />
    );
  }
  if (!specimen) return null;
  const Dialog = sheet.kind === "hydrate" ? ConfirmHydrateDialog : ConfirmNourishDialog;
  return (
    <Dialog
      specimen={specimen}
      intervalDays={care.intervalOf(task)}
      onClosed={(logged) => care.onSheetClosed(logged ? task.key : null)}
    />
  );
}
