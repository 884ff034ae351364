import { onlineManager } from "@tanstack/react-query";
import { useSyncExternalStore } from "react";

const subscribe = (listener: () => void) => onlineManager.subscribe(listener);
const isOffline = () => !onlineManager.isOnline();

export function useIsOffline(): boolean {
  return useSyncExternalStore(subscribe, isOffline);
}

/** Resolves to true when the page is online; gates use it to fail open offline. */
export function whenConnectivityKnown(): Promise<boolean> {
  return Promise.resolve(onlineManager.isOnline());
}
