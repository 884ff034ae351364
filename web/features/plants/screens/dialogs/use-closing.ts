import { useRef, useState } from "react";

/**
 * A dialog's way out: `close(outcome)` starts closing, and `closed()` (the dialog's close
 * event) reports the outcome once the dialog has gone, so that what follows (an archive, a
 * navigation) never runs under a dialog that is still on screen.
 */
export function useClosing<T>(onClosed: (outcome: T | null) => void) {
  const [closing, setClosing] = useState(false);
  const outcome = useRef<T | null>(null);
  return {
    closing,
    close(result: T | null = null) {
      outcome.current = result;
      setClosing(true);
    },
    closed() {
      onClosed(outcome.current);
    },
  };
}
