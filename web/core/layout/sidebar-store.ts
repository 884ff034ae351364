import { useSyncExternalStore } from "react";

export const SIDEBAR_EXPANDED_WIDTH = 248;
export const SIDEBAR_RAIL_WIDTH = 76;
export const SIDEBAR_COLLAPSED_KEY = "fh.web.sidebar.collapsed";
export const SIDEBAR_STARTUP_KEY = "fh.web.sidebar.startup";
export const SIDEBAR_STARTUPS = ["collapsed", "expanded", "remember"] as const;
export type SidebarStartup = (typeof SIDEBAR_STARTUPS)[number];

export interface SidebarState {
  collapsed: boolean;
  startup: SidebarStartup;
}

function read(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // Blocked storage: the choice holds for this visit only.
  }
}

const isStartup = (value: unknown): value is SidebarStartup =>
  SIDEBAR_STARTUPS.includes(value as SidebarStartup);

/** How the sidebar starts, from what storage holds; unreadable storage counts as empty. */
export function initialSidebarState(
  startupValue: string | null,
  collapsedValue: string | null,
): SidebarState {
  const startup = isStartup(startupValue) ? startupValue : "collapsed";
  const collapsed = startup === "remember" ? collapsedValue !== "0" : startup === "collapsed";
  return { collapsed, startup };
}

let state: SidebarState = initialSidebarState(
  read(SIDEBAR_STARTUP_KEY),
  read(SIDEBAR_COLLAPSED_KEY),
);
const listeners = new Set<() => void>();

function set(next: SidebarState): void {
  state = next;
  listeners.forEach((listener) => listener());
}

export function setSidebarCollapsed(collapsed: boolean): void {
  write(SIDEBAR_COLLAPSED_KEY, collapsed ? "1" : "0");
  set({ ...state, collapsed });
}

/** A fixed start-up mode also sets the sidebar to match at once. */
export function setSidebarStartup(startup: SidebarStartup): void {
  write(SIDEBAR_STARTUP_KEY, startup);
  if (startup === "remember") {
    set({ ...state, startup });
    return;
  }
  const collapsed = startup === "collapsed";
  write(SIDEBAR_COLLAPSED_KEY, collapsed ? "1" : "0");
  set({ startup, collapsed });
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useSidebarState(): SidebarState {
  return useSyncExternalStore(subscribe, () => state);
}
