import { useCallback } from "react";
import type { Specimen } from "@features/plants";
import type { ExtraCareAction } from "../engine/actions";
import { useLogCare } from "../data/log-care";
import { extraLogVars, extraToastCopy } from "./care-log-copy";
import { plantNameOf } from "./plant-name";
import { useCareLoggingWords } from "./use-care-logging-words";
import { useLoggedNotice } from "./use-logged-notice";

/** Rotating and misting need no dialog: one tap logs them, and the notice offers the undo. */
export function useLogExtraCare() {
  const log = useLogCare();
  const notice = useLoggedNotice();
  const words = useCareLoggingWords();
  const { mutateAsync } = log;
  const logExtra = useCallback(
    (
      specimen: Pick<Specimen, "id" | "name" | "species">,
      action: ExtraCareAction,
      intervalDays: number | null,
      callbacks: { onSuccess?(): void; onError?(error: Error): void } = {},
    ) =>
      // The task's row leaves as soon as the log starts, so the outcome comes from the promise
      // rather than from callbacks tied to whoever called.
      void mutateAsync(extraLogVars(specimen.id, action)).then(
        (logged) => {
          notice(extraToastCopy(plantNameOf(specimen), action, intervalDays, words.extra), logged);
          callbacks.onSuccess?.();
        },
        (error: Error) => callbacks.onError?.(error),
      ),
    [mutateAsync, notice, words],
  );
  return { logExtra, isPending: log.isPending, error: log.error };
}
