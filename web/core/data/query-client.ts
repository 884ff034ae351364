import { onlineManager, QueryClient } from "@tanstack/react-query";

export const DEFAULT_STALE_TIME_MS = 30_000;
export const DEFAULT_GC_TIME_MS = 300_000;

/**
 * The browser's events say when connectivity changes; `navigator.onLine` says
 * where it starts, so a page opened offline knows it at once.
 */
function followBrowserConnectivity(setOnline: (online: boolean) => void): () => void {
  setOnline(navigator.onLine);
  const online = () => setOnline(true);
  const offline = () => setOnline(false);
  window.addEventListener("online", online);
  window.addEventListener("offline", offline);
  return () => {
    window.removeEventListener("online", online);
    window.removeEventListener("offline", offline);
  };
}

export function createQueryClient(): QueryClient {
  onlineManager.setEventListener(followBrowserConnectivity);
  return new QueryClient({
    defaultOptions: {
      queries: {
        staleTime: DEFAULT_STALE_TIME_MS,
        gcTime: DEFAULT_GC_TIME_MS,
        refetchOnWindowFocus: false,
        retry: 1,
      },
      mutations: {
        retry: 0,
        // A write is attempted even when the cache believes the device is
        // offline; the request itself then fails and the caller says so.
        networkMode: "always",
      },
    },
  });
}
