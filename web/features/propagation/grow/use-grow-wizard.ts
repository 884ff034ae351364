import { useCallback, useMemo, useState } from "react";
import { useSearchParams } from "react-router";
import { useCreateSpecimen } from "@features/plants";
import { buildCreateInput } from "./create-input";
import { growEntryKey, growStart, readGrowEntry } from "./grow-entry";
import type { GrowState } from "./grow-state";
import { back as backFrom, isDirty, next, type GrowEvent } from "./grow-transitions";
import { useGrowHistory } from "./use-grow-history";

export interface GrowWizard {
  state: GrowState;
  preselected: boolean;
  dispatch(event: GrowEvent): void;
  /** Back one step, or out of the wizard (asking first when something typed would be lost). */
  back(): void;
  /** Out of the wizard (asking first when something typed would be lost). */
  cancel(): void;
  /** The discard question is open. */
  confirmingDiscard: boolean;
  keepEditing(): void;
  discard(): void;
  commit(): void;
  committing: boolean;
  commitFailed: boolean;
}

/** The grow wizard: its steps in the browser's history, its guard, and the commit. */
export function useGrowWizard(): GrowWizard {
  const [params] = useSearchParams();
  const entry = useMemo(() => readGrowEntry(params), [params]);
  const [start] = useState(() => growStart(entry));
  const history = useGrowHistory(start.state, growEntryKey(entry));
  const create = useCreateSpecimen();
  const [confirmingDiscard, setConfirmingDiscard] = useState(false);
  const { state, current, go, update, stepBack, leave, setBusy } = history;

  const dispatch = useCallback(
    (event: GrowEvent) => {
      if (create.isPending) return;
      // Keystrokes can arrive faster than renders, so each builds on the latest state.
      const changed = next(current(), event);
      if (event.type === "draft") update(changed);
      else go(changed);
    },
    [create.isPending, current, go, update],
  );

  const leaveGuarded = useCallback(() => {
    if (isDirty(state)) setConfirmingDiscard(true);
    else void leave(null);
  }, [state, leave]);

  const back = useCallback(() => {
    if (create.isPending) return;
    const target = backFrom(state, start.preselected);
    if (target === null) leaveGuarded();
    else if (history.depth > 0) stepBack();
    else go(target);
  }, [create.isPending, state, start.preselected, leaveGuarded, history.depth, stepBack, go]);

  const discard = useCallback(() => {
    // The question closes before the history unwinds underneath it.
    setConfirmingDiscard(false);
    void leave(null);
  }, [leave]);

  const { mutate, isPending } = create;
  const commit = useCallback(() => {
    const input = buildCreateInput(state.data);
    if (!input || isPending) return;
    setBusy(true);
    mutate(input, {
      onSuccess: ({ plant }) => {
        setBusy(false);
        void leave(`/specimen/${plant.id}`);
      },
      onError: () => setBusy(false),
    });
  }, [state.data, isPending, mutate, setBusy, leave]);

  return {
    state,
    preselected: start.preselected,
    dispatch,
    back,
    cancel: () => (create.isPending ? undefined : leaveGuarded()),
    confirmingDiscard,
    keepEditing: () => setConfirmingDiscard(false),
    discard,
    commit,
    committing: create.isPending,
    commitFailed: create.isError,
  };
}
