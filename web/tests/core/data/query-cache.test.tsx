import { act, cleanup, render, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useIsOffline, whenConnectivityKnown } from "@core/data/connectivity";
import { DataProvider } from "@core/data/data-provider";
import { isLoadFailure } from "@core/data/load-failure";
import { OFFLINE_ERROR } from "@core/data/offline-error";
import { createQueryClient } from "@core/data/query-client";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import { qk } from "@core/data/query-keys";
import { useMutation, useQuery } from "@core/data/use-query";

const UID = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";

function goOffline() {
  act(() => void window.dispatchEvent(new Event("offline")));
}
function goOnline() {
  act(() => void window.dispatchEvent(new Event("online")));
}

function withCache(client = createQueryClient()) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <DataProvider client={client}>{children}</DataProvider>
  );
  return { client, wrapper };
}

afterEach(() => {
  goOnline();
  cleanup();
});

describe("connectivity", () => {
  it("follows the browser's offline and online events", async () => {
    const { wrapper } = withCache();
    const { result } = renderHook(() => useIsOffline(), { wrapper });
    expect(result.current).toBe(false);
    await expect(whenConnectivityKnown()).resolves.toBe(true);
    goOffline();
    expect(result.current).toBe(true);
    await expect(whenConnectivityKnown()).resolves.toBe(false);
    goOnline();
    expect(result.current).toBe(false);
  });
});

describe("useQuery", () => {
  it("reports a read with nothing cached as failed while offline, and loads once back online", async () => {
    const { wrapper } = withCache();
    goOffline();
    const read = vi.fn(async () => ["fern"]);
    const { result } = renderHook(() => useQuery({ queryKey: qk.sanctuary(UID), queryFn: read }), {
      wrapper,
    });
    expect(result.current.status).toBe("error");
    expect(result.current.error).toBe(OFFLINE_ERROR);
    expect(result.current.error?.message).toBe("The device is offline");
    expect(result.current.isLoading).toBe(false);
    expect(read).not.toHaveBeenCalled();

    goOnline();
    await waitFor(() => expect(result.current.data).toEqual(["fern"]));
    expect(result.current.status).toBe("success");
  });

  it("keeps cached data on screen while offline", async () => {
    const { client, wrapper } = withCache();
    client.setQueryData(qk.sanctuary(UID), ["cached fern"]);
    goOffline();
    const { result } = renderHook(
      () => useQuery({ queryKey: qk.sanctuary(UID), queryFn: async () => ["fresh"], staleTime: 0 }),
      { wrapper },
    );
    expect(result.current.data).toEqual(["cached fern"]);
    expect(result.current.isError).toBe(false);
  });

  it("retries a failed read once, then hands the screen the backend's own error", async () => {
    const { wrapper } = withCache();
    const backendError = { code: "42501", message: "permission denied for table specimens_v4" };
    const read = vi.fn(() => Promise.reject(backendError));
    const { result } = renderHook(
      () => useQuery({ queryKey: qk.archived(UID), queryFn: read, retryDelay: 10 }),
      { wrapper },
    );
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(result.current.error).toBe(backendError);
    expect(read).toHaveBeenCalledTimes(2);
  });

  it("does not refetch stale data when the window regains focus", async () => {
    const { wrapper } = withCache();
    const read = vi.fn(async () => "profile");
    const { result } = renderHook(
      () => useQuery({ queryKey: qk.profile(UID), queryFn: read, staleTime: 0 }),
      { wrapper },
    );
    await waitFor(() => expect(result.current.data).toBe("profile"));
    act(() => void window.dispatchEvent(new Event("visibilitychange")));
    act(() => void window.dispatchEvent(new Event("focus")));
    await new Promise((settle) => setTimeout(settle, 20));
    expect(read).toHaveBeenCalledOnce();
  });
});

describe("useMutation", () => {
  it("runs once while the cache believes the device is offline, without retrying", async () => {
    const { wrapper } = withCache();
    goOffline();
    const write = vi.fn(() => Promise.reject(new TypeError("Failed to fetch")));
    const { result } = renderHook(() => useMutation({ mutationFn: write }), { wrapper });
    act(() => result.current.mutate());
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(write).toHaveBeenCalledOnce();
    expect(result.current.error).toEqual(new TypeError("Failed to fetch"));
  });
});

describe("QueryErrorPanel", () => {
  function Collection({ read }: { read: () => Promise<string[]> }) {
    const query = useQuery({ queryKey: qk.sanctuary(UID), queryFn: read, retry: false });
    if (isLoadFailure(query)) return <QueryErrorPanel query={query} />;
    return <p>{query.data?.join(", ") ?? "Loading"}</p>;
  }

  it("offers to try again, says so while retrying, and shows the data once it comes", async () => {
    let answer: (rows: string[]) => void = () => undefined;
    const read = vi
      .fn<() => Promise<string[]>>()
      .mockRejectedValueOnce(new TypeError("Failed to fetch"))
      .mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const { wrapper } = withCache();
    render(<Collection read={read} />, { wrapper });

    const panel = await screen.findByRole("alert");
    expect(panel.textContent).toContain("Couldn't reach the cloud");
    expect(panel.textContent).toContain("Showing cached data if any is available.");
    const button = screen.getByRole("button", { name: "Try again" });

    act(() => button.click());
    const busy = await screen.findByRole("button", { name: "Trying again…" });
    expect(busy).toHaveProperty("disabled", true);

    act(() => answer(["fern", "ficus"]));
    await screen.findByText("fern, ficus");
    expect(read).toHaveBeenCalledTimes(2);
  });

  it("stays up with its button back when the retry fails too", async () => {
    const read = vi.fn(() => Promise.reject(new TypeError("Failed to fetch")));
    const { wrapper } = withCache();
    render(<Collection read={read} />, { wrapper });
    const button = await screen.findByRole("button", { name: "Try again" });
    act(() => button.click());
    // The panel stays mounted through the retry.
    expect(screen.getByRole("alert")).toBeTruthy();
    await screen.findByRole("button", { name: "Try again" });
    expect(read).toHaveBeenCalledTimes(2);
  });

  it("shows the screen's own hint", () => {
    render(
      <QueryErrorPanel
        query={{ isFetching: false, refetch: vi.fn() }}
        hint="Your brief will be back."
      />,
    );
    expect(screen.getByRole("alert").textContent).toContain("Your brief will be back.");
  });
});
