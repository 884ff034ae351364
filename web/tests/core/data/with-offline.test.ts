import type { UseQueryResult } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { isOfflineError, OFFLINE_ERROR, OfflineError } from "@core/data/offline-error";
import { withOffline, type AuthStatus } from "@core/data/with-offline";

type Result = UseQueryResult<string[], Error>;

const refetch = () => Promise.reject(new Error("not called"));

/** A query result in one of the states the cache reports. */
function result(
  status: "pending" | "success" | "error",
  fetchStatus: "fetching" | "paused" | "idle",
  data?: string[],
): Result {
  return {
    status,
    fetchStatus,
    data,
    error: status === "error" ? new Error("backend said no") : null,
    isPending: status === "pending",
    isLoading: status === "pending" && fetchStatus === "fetching",
    isSuccess: status === "success",
    isError: status === "error",
    isLoadingError: status === "error" && data === undefined,
    isRefetchError: status === "error" && data !== undefined,
    isFetching: fetchStatus === "fetching",
    isPaused: fetchStatus === "paused",
    isPlaceholderData: false,
    refetch,
  } as unknown as Result;
}

const FAILED_OFFLINE = {
  status: "error",
  error: OFFLINE_ERROR,
  data: undefined,
  isPending: false,
  isLoading: false,
  isError: true,
  isLoadingError: true,
  isRefetchError: false,
  isSuccess: false,
};

describe("withOffline", () => {
  it.each<[string, Result, boolean, AuthStatus | undefined, boolean]>([
    ["online, loading", result("pending", "fetching"), false, undefined, false],
    ["offline, paused with nothing cached", result("pending", "paused"), true, undefined, true],
    ["offline, fetching with nothing cached", result("pending", "fetching"), true, undefined, true],
    ["offline, disabled and idle", result("pending", "idle"), true, undefined, false],
    ["offline, idle while the session loads", result("pending", "idle"), true, "loading", true],
    ["offline, idle while signed out", result("pending", "idle"), true, "anonymous", false],
    [
      "offline, refetching cached data",
      result("success", "paused", ["fern"]),
      true,
      undefined,
      false,
    ],
    [
      "offline, a failed refetch over cached data",
      result("error", "idle", ["fern"]),
      true,
      "loading",
      false,
    ],
    ["offline, a settled backend error", result("error", "idle"), true, undefined, false],
    ["offline, a backend error being retried", result("error", "fetching"), true, undefined, true],
  ])("%s → offline failure: %s", (_, query, offline, authStatus, failed) => {
    const reported = withOffline(query, offline, authStatus);
    if (failed) {
      expect(reported).toMatchObject(FAILED_OFFLINE);
      expect(reported.refetch).toBe(refetch);
      expect(reported.fetchStatus).toBe(query.fetchStatus);
    } else {
      expect(reported).toBe(query);
    }
  });

  it("reports one shared error that says the device is offline", () => {
    const reported = withOffline(result("pending", "paused"), true);
    expect(reported.error).toBe(OFFLINE_ERROR);
    expect(reported.error).toBeInstanceOf(OfflineError);
    expect(reported.error?.message).toBe("The device is offline");
    expect(reported.error?.name).toBe("OfflineError");
    expect(isOfflineError(reported.error)).toBe(true);
    expect(isOfflineError(new Error("The device is offline"))).toBe(false);
  });
});
