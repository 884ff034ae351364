import { useEffect, useRef } from "react";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";

/**
 * Subscribes to a shell event while mounted. The handler is read at delivery time, so it sees
 * the latest render's values (the route showing when the event came) without resubscribing.
 */
export function useShellEvent(event: string, handler: (payload: unknown) => void): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });

  useEffect(() => {
    if (!isDesktopShell) return;
    let unsubscribe: (() => void) | null = null;
    let withdrawn = false;
    loadDesktopBridge()
      .then((bridge) => bridge.listen(event, (delivered) => latest.current(delivered.payload)))
      .then(
        (stop) => {
          if (withdrawn) stop();
          else unsubscribe = stop;
        },
        () => {
          // Without the bridge there is nothing to listen to.
        },
      );
    return () => {
      withdrawn = true;
      unsubscribe?.();
    };
  }, [event]);
}
