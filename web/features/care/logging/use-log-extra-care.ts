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
  const { mutate } = log;
  const logExtra = useCallback(
    (
      specimen: Pick<Specimen, "id" | "name" | "species">,
      action: ExtraCareAction,
      intervalDays: number | null,
      callbacks: { onSuccess?(): void; onError?(error: Error): void } = {},
    ) =>
      mutate(extraLogVars(specimen.id, action), {
        onSuccess: (logged) => {
          notice(extraToastCopy(plantNameOf(specimen), action, intervalDays, words.extra), logged);
          callbacks.onSuccess?.();
        },
        onError: (error) => callbacks.onError?.(error),
      }),
    [mutate, notice, words],
  );
  return { logExtra, isPending: log.isPending, error: log.error };
}
