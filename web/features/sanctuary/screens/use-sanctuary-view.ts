import { useCallback, useMemo } from "react";
import { useSearchParams } from "react-router";
import type { SanctuaryLabels } from "../model/labels";
import {
  DEFAULT_VIEW,
  readSanctuaryView,
  writeSanctuaryView,
  type SanctuaryView,
} from "../model/view-params";

export interface SanctuaryViewState {
  view: SanctuaryView;
  setView(change: Partial<SanctuaryView>): void;
  /** Back to every plant, keeping the order and the layout the person chose. */
  clearFilters(): void;
}

/** The list's view, held in the address so a reload or a shared link shows the same. */
export function useSanctuaryView(labels: SanctuaryLabels): SanctuaryViewState {
  const [params, setParams] = useSearchParams();
  const view = useMemo(() => readSanctuaryView(params, labels), [params, labels]);
  const setView = useCallback(
    (change: Partial<SanctuaryView>) =>
      // Replaced, not pushed: Back leaves the list rather than undoing each keystroke.
      setParams(
        (current) =>
          writeSanctuaryView(current, { ...readSanctuaryView(current, labels), ...change }, labels),
        {
          replace: true,
        },
      ),
    [setParams, labels],
  );
  const clearFilters = useCallback(
    () =>
      setView({
        filter: DEFAULT_VIEW.filter,
        query: DEFAULT_VIEW.query,
        zone: DEFAULT_VIEW.zone,
        place: DEFAULT_VIEW.place,
      }),
    [setView],
  );
  return { view, setView, clearFilters };
}
