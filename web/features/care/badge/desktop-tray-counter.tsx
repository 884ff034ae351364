import { useEffect, useRef } from "react";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";
import { useTrayCareDueCount } from "./use-care-due-count";

/** Keeps the tray's "care due today" row in step with the page. Outside the shell it does nothing. */
export function DesktopTrayCounter(): null {
  const count = useTrayCareDueCount();
  // The last figure the shell was asked to show: the same one is not sent twice in a row.
  const sent = useRef<number | null>(null);

  useEffect(() => {
    if (!isDesktopShell || count === null || count === sent.current) return;
    let withdrawn = false;
    loadDesktopBridge()
      .then((bridge) => {
        if (withdrawn) return;
        sent.current = count;
        return bridge.invoke("update_tray_counter", { count });
      })
      .catch(() => {
        // Best effort: the tray keeps its last figure.
      });
    return () => {
      withdrawn = true;
    };
  }, [count]);

  return null;
}
