export const LOCALE_STORAGE_KEY = "fh.locale";

/**
 * Where the language choice is kept. The session store fits this shape, so the
 * choice can live beside the session; until it is handed in, local storage.
 */
export interface KeyValueStore {
  getItem(key: string): string | null | Promise<string | null>;
  setItem(key: string, value: string): void | Promise<void>;
}

/** Local storage, with a store that cannot be read counting as empty and refused writes dropped. */
export const localStorageStore: KeyValueStore = {
  getItem(key) {
    try {
      return window.localStorage.getItem(key);
    } catch {
      return null;
    }
  },
  setItem(key, value) {
    try {
      window.localStorage.setItem(key, value);
    } catch {
      // The choice still applies for this visit.
    }
  },
};
