// The names a logged action goes by in each store: the care log, the notifications it clears and
// the snoozes it can be pushed back under. The engine speaks `watering` and `fertilizing`.
import type { SnoozeAction } from "../engine/actions";

/** The care log's `action_type` of an engine or stored action name. */
export function toDbActionType(action: string): string {
  if (action === "watering") return "water";
  if (action === "fertilizing") return "fertilize";
  return action;
}

/** The notification type a log of this stored action clears. */
export function toNotificationType(actionType: string): string {
  if (actionType === "repot") return "repotting";
  if (actionType === "fertilize") return "fertilizer";
  return actionType;
}

/** Logging these does not change what the model computes, so it is not asked to re-run. */
export const MODEL_INERT_ACTIONS: readonly string[] = ["rotate", "mist"];

export const isModelInert = (actionType: string): boolean =>
  MODEL_INERT_ACTIONS.includes(toDbActionType(actionType));

/** The snooze action of an engine or stored action, or null for care that cannot be pushed back. */
export function toSnoozeAction(action: string): SnoozeAction | null {
  switch (action) {
    case "watering":
    case "water":
      return "water";
    case "fertilizing":
    case "fertilize":
    case "fertilizer":
      return "fertilizer";
    case "photo":
      return "photo";
    default:
      return null;
  }
}

// Photos, repots and diagnoses carry more than the entry (a frame, a substrate change), so the
// history does not offer to remove them one row at a time.
const DELETABLE: readonly string[] = ["water", "fertilize", "rotate", "mist"];

export const isDeletableCareLog = (actionType: string): boolean => DELETABLE.includes(actionType);
