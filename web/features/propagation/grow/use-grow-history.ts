import { useCallback, useEffect, useRef, useState } from "react";
import { useLocation, useNavigate, useNavigationType } from "react-router";
import type { GrowState } from "./grow-state";
import {
  GROW_HISTORY_KEY,
  GROW_POP_GRACE_MS,
  growEntryState,
  markerOf,
  parseStoredHistory,
  poppedTo,
  pushed,
  replaced,
  resumeHistory,
  returnedTo,
  reviewDepth,
  type StoredGrowHistory,
} from "./grow-history";

export interface GrowHistory {
  state: GrowState;
  depth: number;
  /** The state as of the latest change, which a render may not have shown yet. */
  current(): GrowState;
  /** Moves the wizard to a state; a new step gets its own browser-history entry. */
  go(next: GrowState): void;
  /** Changes the current step's state in place (typing). */
  update(next: GrowState): void;
  /** One entry back, as the browser's own back button does. */
  stepBack(): void;
  /**
   * Unwinds the wizard's entries and forgets its history, then opens `target`, or returns to
   * where the person came from.
   */
  leave(target: string | null): Promise<void>;
  /** While busy, a browser back or forward is undone. */
  setBusy(busy: boolean): void;
}

// Session storage can be full or refused; the wizard then simply does not survive a reload.
function storage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

function readStored(): StoredGrowHistory | null {
  try {
    return parseStoredHistory(storage()?.getItem(GROW_HISTORY_KEY) ?? null);
  } catch {
    return null;
  }
}

function writeStored(history: StoredGrowHistory | null): void {
  try {
    if (history) storage()?.setItem(GROW_HISTORY_KEY, JSON.stringify(history));
    else storage()?.removeItem(GROW_HISTORY_KEY);
  } catch {
    // Without storage the steps still work; only a reload starts over.
  }
}

/**
 * Whether the entry the wizard started on has one of this page's entries before it. The router
 * numbers its entries in the history state, and the number survives a reload, where the
 * router's "default" key for a visit's first entry does not.
 */
function hasEarlierEntry(): boolean {
  const index = (window.history.state as { idx?: unknown } | null)?.idx;
  return typeof index === "number" && index > 0;
}

/**
 * The wizard's steps as browser-history entries: back and forward walk them, and a reload of an
 * entry finds its step again. `key` names the entry parameters the history belongs to.
 */
export function useGrowHistory(initial: GrowState, key: string): GrowHistory {
  const navigate = useNavigate();
  const location = useLocation();
  const navigationType = useNavigationType();
  const here = `${location.pathname}${location.search}`;

  const [resumed] = useState(() => resumeHistory(readStored(), key, markerOf(location.state)));
  const [history, setHistoryState] = useState<StoredGrowHistory>(
    () =>
      resumed ?? {
        key,
        session: crypto.randomUUID(),
        baseEntryId: "",
        stack: [initial],
        depth: 0,
      },
  );
  const latest = useRef(history);
  const setHistory = useCallback((next: StoredGrowHistory) => {
    latest.current = next;
    setHistoryState(next);
  }, []);

  const busy = useRef(false);
  const leaving = useRef(false);
  // The back the wizard takes itself to return to the review: that one pop is not a person's.
  const ownPop = useRef<{ depth: number; until: number } | null>(null);
  const onLeavePop = useRef<((entryKey: string) => void) | null>(null);
  const hereRef = useRef(here);
  hereRef.current = here;

  // A fresh wizard marks the entry it opened on as its first step.
  useEffect(() => {
    if (resumed) return;
    const { session } = latest.current;
    void navigate(hereRef.current, { replace: true, state: growEntryState({ session, depth: 0 }) });
  }, [navigate, resumed]);

  useEffect(() => {
    if (!leaving.current) writeStored(history);
  }, [history]);

  const seenKey = useRef(location.key);
  useEffect(() => {
    if (seenKey.current === location.key) return;
    seenKey.current = location.key;
    const current = latest.current;
    const marker = markerOf(location.state);
    const ours = marker !== null && marker.session === current.session;
    if (ours && marker.depth === 0 && current.baseEntryId !== location.key) {
      setHistory({ ...current, baseEntryId: location.key });
    }
    if (navigationType !== "POP") return;
    if (leaving.current) {
      onLeavePop.current?.(location.key);
      return;
    }
    if (!ours) return;
    const own = ownPop.current;
    ownPop.current = null;
    if (own && own.depth === marker.depth && Date.now() < own.until) return;
    if (busy.current) {
      const depth = current.depth;
      void navigate(hereRef.current, {
        state: growEntryState({ session: current.session, depth }),
      });
      return;
    }
    const state = current.stack[current.depth];
    const landed = state ? poppedTo(current, marker.depth, state) : null;
    if (landed) setHistory(landed);
  }, [location.key, location.state, navigationType, navigate, setHistory]);

  const go = useCallback(
    (next: GrowState) => {
      const current = latest.current;
      const previous = current.stack[current.depth];
      if (!previous || leaving.current) return;
      if (previous.fromReview && next.step === "confirm") {
        const review = reviewDepth(current);
        if (review !== null) {
          ownPop.current = { depth: review, until: Date.now() + GROW_POP_GRACE_MS };
          setHistory(returnedTo(current, review, next));
          void navigate(review - current.depth);
          return;
        }
      }
      if (next.step === previous.step) {
        setHistory(replaced(current, next));
        return;
      }
      setHistory(pushed(current, next));
      void navigate(hereRef.current, {
        state: growEntryState({ session: current.session, depth: current.depth + 1 }),
      });
    },
    [navigate, setHistory],
  );

  const update = useCallback(
    (next: GrowState) => setHistory(replaced(latest.current, next)),
    [setHistory],
  );

  const stepBack = useCallback(() => void navigate(-1), [navigate]);

  const leave = useCallback(
    async (target: string | null) => {
      if (leaving.current) return;
      leaving.current = true;
      writeStored(null);
      const { depth, baseEntryId } = latest.current;
      if (depth > 0) {
        await new Promise<void>((resolve) => {
          const timer = window.setTimeout(resolve, GROW_POP_GRACE_MS);
          onLeavePop.current = (entryKey) => {
            if (entryKey !== baseEntryId) return;
            window.clearTimeout(timer);
            resolve();
          };
          void navigate(-depth);
        });
      }
      if (target !== null) await navigate(target, { replace: true });
      else if (hasEarlierEntry()) await navigate(-1);
      else await navigate("/sanctuary", { replace: true });
    },
    [navigate],
  );

  const setBusy = useCallback((value: boolean) => {
    busy.current = value;
  }, []);

  const current = useCallback(
    () => latest.current.stack[latest.current.depth] ?? initial,
    [initial],
  );
  const state = history.stack[history.depth] ?? initial;
  return { state, depth: history.depth, current, go, update, stepBack, leave, setBusy };
}
