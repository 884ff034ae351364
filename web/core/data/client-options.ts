import type { SupabaseClientOptions } from "@supabase/supabase-js";
import { AUTH_STORAGE_KEY } from "@core/config/settings";
import type { SessionStore } from "./secure-storage";

export const AUTH_LOCK_ACQUIRE_TIMEOUT_MS = 15_000;

export type NavigatorLock = <R>(
  name: string,
  acquireTimeout: number,
  fn: () => Promise<R>,
) => Promise<R>;

/**
 * The options the page's one client is made with. With Web Locks at hand, tabs and windows
 * take turns refreshing the session, so two never spend the same refresh token.
 */
export function supabaseClientOptions(
  storage: SessionStore,
  navigatorLock: NavigatorLock,
  hasWebLocks: boolean,
): SupabaseClientOptions<"public"> {
  return {
    auth: {
      storage,
      storageKey: AUTH_STORAGE_KEY,
      persistSession: true,
      autoRefreshToken: true,
      flowType: "pkce",
      ...(hasWebLocks && {
        lock: <R>(name: string, _acquireTimeout: number, fn: () => Promise<R>) =>
          navigatorLock(name, AUTH_LOCK_ACQUIRE_TIMEOUT_MS, fn),
      }),
    },
  };
}

export function browserHasWebLocks(): boolean {
  return typeof navigator !== "undefined" && typeof navigator.locks?.request === "function";
}
