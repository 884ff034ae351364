import { useEffect, useSyncExternalStore } from "react";
import { useCareDueCount } from "@features/care";

// The figure is computed once, at the root, and read by whichever navigation is on screen: the
// sidebar and the tab bar swap with the window's width, and neither should re-derive it on mount.
let published = 0;
const listeners = new Set<() => void>();

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function publish(count: number): void {
  if (count === published) return;
  published = count;
  for (const listener of listeners) listener();
}

/** Derives care due today from the engine and hands it to the navigation; renders nothing. */
export function CareDueCountPublisher(): null {
  const count = useCareDueCount();
  useEffect(() => publish(count), [count]);
  return null;
}

/** The number of care tasks due today or overdue, for the care entry's badge; 0 until known. */
export function useCareDueCountBadge(): number {
  return useSyncExternalStore(subscribe, () => published);
}
