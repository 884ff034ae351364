import type { BackendClient, LoadBackendClient } from "./backend-client";
import { SIGNING_BATCH_SIZE } from "./signed-urls";

/** Signs one chunk of keys; the answer maps each key it could sign to its signed address. */
export type SignChunk = (
  client: BackendClient,
  keys: string[],
) => Promise<ReadonlyMap<string, string>>;

interface Waiter {
  resolve(signed: string | null): void;
  reject(error: unknown): void;
}

function httpStatusOf(error: unknown): number | undefined {
  if (typeof error !== "object" || error === null) return undefined;
  const { status, context } = error as { status?: unknown; context?: unknown };
  if (typeof status === "number") return status;
  // A function call's HTTP failure carries the response as its context.
  const response = context as { status?: unknown } | null | undefined;
  return typeof response?.status === "number" ? response.status : undefined;
}

function chunked<T>(items: readonly T[], size: number): T[][] {
  const chunks: T[][] = [];
  for (let at = 0; at < items.length; at += size) chunks.push(items.slice(at, at + size));
  return chunks;
}

/**
 * Gathers the requests of one turn of the event loop, so that a screen of
 * photos costs one signing request per 200 distinct keys rather than one each.
 */
export function createSigningBatch(loadClient: LoadBackendClient, signChunk: SignChunk) {
  let pending = new Map<string, Waiter[]>();
  let userReRead: Promise<unknown> | null = null;

  // A rejected token is refreshed by reading the user again, once however many
  // chunks were rejected, so that the next attempt carries a fresh token.
  function reReadUser(client: BackendClient): void {
    if (userReRead) return;
    userReRead = client.auth
      .getUser()
      .catch(() => undefined)
      .finally(() => {
        userReRead = null;
      });
  }

  async function signAll(client: BackendClient, keys: string[], batch: Map<string, Waiter[]>) {
    try {
      const signed = await signChunk(client, keys);
      for (const key of keys)
        batch.get(key)!.forEach((waiter) => waiter.resolve(signed.get(key) ?? null));
    } catch (error) {
      for (const key of keys) batch.get(key)!.forEach((waiter) => waiter.reject(error));
      if (httpStatusOf(error) === 401) reReadUser(client);
    }
  }

  async function flush(): Promise<void> {
    const batch = pending;
    pending = new Map();
    const chunks = chunked([...batch.keys()], SIGNING_BATCH_SIZE);
    let client: BackendClient;
    try {
      client = await loadClient();
    } catch (error) {
      batch.forEach((waiters) => waiters.forEach((waiter) => waiter.reject(error)));
      return;
    }
    await Promise.all(chunks.map((keys) => signAll(client, keys, batch)));
  }

  return {
    request(key: string): Promise<string | null> {
      return new Promise((resolve, reject) => {
        if (pending.size === 0) setTimeout(() => void flush(), 0);
        const waiters = pending.get(key);
        if (waiters) waiters.push({ resolve, reject });
        else pending.set(key, [{ resolve, reject }]);
      });
    },
  };
}
