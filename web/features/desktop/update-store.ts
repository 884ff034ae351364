import { useSyncExternalStore } from "react";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";
import { parseManifest } from "./manifest";
import { hasBuildFor, pickUpdate, type UpdateOffer } from "./pick-update";
import { detectDesktopPlatform } from "./platform";

export const DISMISSED_UPDATE_KEY = "fh.desktop-update.dismissed";
export const RECHECK_INTERVAL_MS = 6 * 60 * 60 * 1000;
export const MANUAL_RESULT_MS = 8000;

export type UpdateStatus = "idle" | "checking" | "update" | "current" | "error";

export interface UpdateState {
  status: UpdateStatus;
  update: UpdateOffer | null;
  /** Whether the last check was asked for from the menu. */
  manual: boolean;
  dismissedVersion: string | null;
  installedVersion: string | null;
}

function readDismissed(): string | null {
  try {
    const stored = window.localStorage.getItem(DISMISSED_UPDATE_KEY);
    return stored ? stored : null;
  } catch {
    return null;
  }
}

// A dismissal that cannot be kept only lasts until the page reloads.
function writeDismissed(version: string | null): void {
  try {
    if (version === null) window.localStorage.removeItem(DISMISSED_UPDATE_KEY);
    else window.localStorage.setItem(DISMISSED_UPDATE_KEY, version);
  } catch {
    // Storage refused: the page's own state still hides the notice.
  }
}

const INITIAL: UpdateState = {
  status: "idle",
  update: null,
  manual: false,
  dismissedVersion: null,
  installedVersion: null,
};

let state: UpdateState =
  typeof window === "undefined" ? INITIAL : { ...INITIAL, dismissedVersion: readDismissed() };
const subscribers = new Set<() => void>();

function set(patch: Partial<UpdateState>): void {
  state = { ...state, ...patch };
  subscribers.forEach((notify) => notify());
}

function subscribe(notify: () => void): () => void {
  subscribers.add(notify);
  return () => subscribers.delete(notify);
}

export function getUpdateState(): UpdateState {
  return state;
}

export function useUpdateState(): UpdateState {
  return useSyncExternalStore(subscribe, getUpdateState, () => INITIAL);
}

/**
 * Looks for a newer desktop release. An automatic check only ever finds an offer or stays
 * quiet; a manual one also reports that the build is current or that the check failed.
 */
export async function checkForUpdates({ manual = false }: { manual?: boolean } = {}) {
  if (!isDesktopShell || state.status === "checking") return;
  if (manual) {
    set({ status: "checking", manual: true, dismissedVersion: null });
    writeDismissed(null);
  } else {
    set({ status: "checking", manual: false });
  }
  const failed = { status: manual ? "error" : "idle", update: null } as const;
  try {
    const bridge = await loadDesktopBridge();
    const platform = detectDesktopPlatform(navigator.userAgent);
    const installedVersion = await bridge.getVersion().catch(() => null);
    set({ installedVersion });
    if (!platform || !installedVersion) return set(failed);

    const answer = await bridge.invoke("fetch_release_manifest");
    const releases = parseManifest(JSON.parse(String(answer)));
    const update = pickUpdate(releases, installedVersion, platform);
    if (update) return set({ status: "update", update });
    const quiet = hasBuildFor(releases, platform) ? "current" : "error";
    set({ status: manual ? quiet : "idle", update: null });
  } catch {
    set(failed);
  }
}

/** Hides the offered version until a manual check; without an offer there is nothing to hide. */
export function dismissUpdate(): void {
  if (!state.update) return;
  const version = state.update.version;
  set({ dismissedVersion: version });
  writeDismissed(version);
}

export function clearManualResult(): void {
  if (state.status === "current" || state.status === "error")
    set({ status: "idle", manual: false });
  else set({ manual: false });
}
