import { useQueryClient } from "@core/data/use-query";
import { qk } from "@core/data/query-keys";
import { useAuth } from "@features/auth";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { fillTemplate } from "@core/i18n/fill-template";
import type { SnoozeAction } from "../engine/actions";
import type { CareSnoozes } from "../engine/snoozes";
import {
  SNOOZE_DAYS,
  useSnoozeCare,
  useUnsnoozeCare,
  type SnoozeCareInput,
} from "../data/snooze-care";
import { CareDialog } from "./care-dialog";
import type { CareLoggingWords } from "./care-logging-words";
import { useCareLoggingWords } from "./use-care-logging-words";

interface SnoozeTaskDialogProps {
  specimenId: string;
  action: SnoozeAction;
  onClosed(): void;
}

export const snoozeChoiceLabel = (days: number, words: CareLoggingWords["snooze"]): string =>
  days === 1 ? words.tomorrow : days === 3 ? words.in3Days : words.inAWeek;

/** "Later" on a task: push it back a day, three days or a week, with an undo. */
export function SnoozeTaskDialog({ specimenId, action, onClosed }: SnoozeTaskDialogProps) {
  const words = useCareLoggingWords();
  const snooze = useSnoozeCare();
  const unsnooze = useUnsnoozeCare();
  const toast = useOutcomeToast();
  const queryClient = useQueryClient();
  const userId = useAuth().user?.id;

  // The dialog has closed by the time these settle: their outcome comes from the promise, since a
  // call's own callbacks are dropped with the component that made it.
  const undo = (previousUntil: string | null) => {
    const run = (): void =>
      void unsnooze.mutateAsync({ specimenId, action, previousUntil }).then(
        () => toast.show({ tone: "success", title: words.snooze.undone }),
        () =>
          toast.show({
            tone: "destructive",
            title: words.snooze.undoFailed,
            actionLabel: words.tryAgain,
            onAction: run,
          }),
      );
    run();
  };

  const push = (input: SnoozeCareInput, label: string) => {
    // The push being undone goes back to the one that was active before it, if any.
    const active = queryClient.getQueryData<CareSnoozes>(qk.careSnoozes(userId));
    const previousUntil = active?.get(specimenId)?.[action] ?? null;
    const run = (): void =>
      void snooze.mutateAsync(input).then(
        () =>
          toast.show({
            tone: "success",
            title: fillTemplate(words.snooze.pushed, { when: label.toLowerCase() }),
            actionLabel: words.undo,
            onAction: () => undo(previousUntil),
          }),
        () =>
          toast.show({
            tone: "destructive",
            title: words.snooze.failed,
            actionLabel: words.tryAgain,
            onAction: run,
          }),
      );
    run();
  };

  return (
    <CareDialog title={words.snooze.title} onClosed={onClosed}>
      {(close) => (
        <div className="specimen-dialog__actions">
          {SNOOZE_DAYS.map((days) => {
            const label = snoozeChoiceLabel(days, words.snooze);
            return (
              <button
                key={days}
                type="button"
                className="button"
                onClick={() => {
                  push({ specimenId, action, days }, label);
                  close();
                }}
              >
                {label}
              </button>
            );
          })}
          <button type="button" className="button button--quiet" onClick={close}>
            {words.cancel}
          </button>
        </div>
      )}
    </CareDialog>
  );
}
