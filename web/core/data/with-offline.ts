import type { QueryObserverLoadingErrorResult, UseQueryResult } from "@tanstack/react-query";
import { OFFLINE_ERROR, type OfflineError } from "./offline-error";

export type AuthStatus = "loading" | "authenticated" | "anonymous";

/**
 * A read with nothing cached cannot make progress offline: the cache pauses it
 * and it would show as loading for as long as the device stays offline. This
 * reports it as a failed load instead, so the screen can say so.
 */
export function withOffline<TData, TError>(
  result: UseQueryResult<TData, TError>,
  isOffline: boolean,
  authStatus?: AuthStatus,
): UseQueryResult<TData, TError | OfflineError> {
  if (!isOffline || result.data !== undefined) return result;
  const stuck =
    result.fetchStatus === "fetching" ||
    result.fetchStatus === "paused" ||
    (authStatus === "loading" && result.status === "pending");
  if (!stuck) return result;
  const failed: QueryObserverLoadingErrorResult<TData, TError | OfflineError> = {
    ...result,
    data: undefined,
    status: "error",
    error: OFFLINE_ERROR,
    isPending: false,
    isLoading: false,
    isError: true,
    isLoadingError: true,
    isRefetchError: false,
    isSuccess: false,
    isPlaceholderData: false,
  };
  return failed;
}
