import { useCallback, useEffect } from "react";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";
import {
  checkForUpdates,
  clearManualResult,
  dismissUpdate,
  MANUAL_RESULT_MS,
  RECHECK_INTERVAL_MS,
  useUpdateState,
} from "./update-store";
import { updateView } from "./update-view";

/** The banner's view of the release check, with its schedule while mounted in the shell. */
export function useDesktopUpdate() {
  const state = useUpdateState();
  const view = updateView(state);
  const kind = view?.kind ?? null;

  useEffect(() => {
    if (!isDesktopShell) return;
    void checkForUpdates();
    const timer = window.setInterval(() => void checkForUpdates(), RECHECK_INTERVAL_MS);
    return () => window.clearInterval(timer);
  }, []);

  useEffect(() => {
    if (kind !== "current" && kind !== "error") return;
    const timer = window.setTimeout(clearManualResult, MANUAL_RESULT_MS);
    return () => window.clearTimeout(timer);
  }, [kind]);

  const url = view?.kind === "update" ? view.offer.url : null;
  const download = useCallback(() => {
    if (!url) return;
    loadDesktopBridge()
      .then((bridge) => bridge.invoke("open_external", { url }))
      .catch(() => {
        // Best effort: the banner stays, and the user can press again.
      });
  }, [url]);

  return { view, installedVersion: state.installedVersion, download, dismiss: dismissUpdate };
}
