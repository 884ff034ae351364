import type { SignedUrlBatcher } from "./signed-url-batcher";
import {
  SIGNED_URL_REFRESH_MARGIN_SECONDS,
  SIGNED_URL_TTL_SECONDS,
  storageRefFromUrl,
} from "./signed-urls";

export interface ImageSnapshot {
  /** What to show; null while there is nothing to show yet. */
  uri: string | null;
  /** Stable across re-signing, for image caches. */
  cacheKey?: string;
  /** The backend signed nothing for the photo. */
  unavailable?: boolean;
}

export interface SignedImageStore {
  get(url: string): ImageSnapshot;
  subscribe(url: string, listener: () => void): () => void;
  clear(): void;
}

export interface SignedImageStoreOptions {
  batcher: SignedUrlBatcher;
  /** Whose folder counts as private: the signed-in user, or the guardian being sat for. */
  getOwnerId: () => string | null | undefined;
  now?: () => number;
}

const SIGNED_URL_REUSE_MS = (SIGNED_URL_TTL_SECONDS - SIGNED_URL_REFRESH_MARGIN_SECONDS) * 1000;
const SIGNING_RETRY_MS = 30_000;

interface Entry {
  owner: string | null | undefined;
  /** The object path when the photo is private, else null. */
  path: string | null;
  snapshot: ImageSnapshot;
  refreshAt: number;
  signing: boolean;
}

const EMPTY: ImageSnapshot = { uri: null };

export function createSignedImageStore({
  batcher,
  getOwnerId,
  now = Date.now,
}: SignedImageStoreOptions): SignedImageStore {
  const entries = new Map<string, Entry>();
  // Kept apart from the entries: a component stays subscribed across a clear.
  const listeners = new Map<string, Set<() => void>>();

  function notify(url: string): void {
    listeners.get(url)?.forEach((listener) => listener());
  }

  // An entry made for another owner is never answered from, even before the
  // owner's change has cleared the store.
  function entryFor(url: string): Entry {
    const owner = getOwnerId();
    const known = entries.get(url);
    if (known && known.owner === owner) return known;
    const path = storageRefFromUrl(url, owner)?.path ?? null;
    const entry: Entry = {
      owner,
      path,
      snapshot: path === null ? { uri: url } : { uri: null, cacheKey: path },
      refreshAt: 0,
      signing: false,
    };
    entries.set(url, entry);
    return entry;
  }

  function settle(url: string, entry: Entry, snapshot: ImageSnapshot, waitMs: number): void {
    entry.signing = false;
    if (entries.get(url) !== entry) return;
    entry.snapshot = snapshot;
    entry.refreshAt = now() + waitMs;
    notify(url);
  }

  function refresh(url: string, entry: Entry, path: string): void {
    entry.signing = true;
    batcher.requestSignedUrl(url).then(
      (signed) =>
        signed === null
          ? settle(url, entry, { uri: null, cacheKey: path, unavailable: true }, SIGNING_RETRY_MS)
          : settle(url, entry, { uri: signed, cacheKey: path }, SIGNED_URL_REUSE_MS),
      // Until signing works again the stored address is the best there is.
      () => settle(url, entry, { uri: url, cacheKey: path }, SIGNING_RETRY_MS),
    );
  }

  function refreshIfDue(url: string): void {
    const entry = entryFor(url);
    if (entry.path !== null && !entry.signing && now() >= entry.refreshAt) {
      refresh(url, entry, entry.path);
    }
  }

  return {
    get: (url) => entryFor(url).snapshot,
    subscribe(url, listener) {
      let subscribed = listeners.get(url);
      if (!subscribed) listeners.set(url, (subscribed = new Set()));
      subscribed.add(listener);
      refreshIfDue(url);
      return () => {
        subscribed.delete(listener);
        if (subscribed.size === 0 && listeners.get(url) === subscribed) listeners.delete(url);
      };
    },
    clear() {
      const urls = [...entries.keys()];
      entries.forEach((entry) => (entry.snapshot = EMPTY));
      urls.forEach(notify);
      entries.clear();
      // Photos still on screen are signed afresh for whoever owns the store now.
      listeners.forEach((_, url) => refreshIfDue(url));
    },
  };
}
