export const REMEMBER_DEVICE_KEY = "fh.auth.remember";
const PROBE_KEY = "__fh_ls_probe__";

/** The asynchronous key-value store the backend client persists its session in. */
export interface SessionStore {
  getItem(key: string): Promise<string | null>;
  setItem(key: string, value: string): Promise<void>;
  removeItem(key: string): Promise<void>;
}

export interface SecureStorage extends SessionStore {
  setRememberDevice(remember: boolean): void;
}

/** How the browser's stores are reached; reaching one may itself throw (blocked storage). */
export interface BrowserStores {
  local(): Storage;
  session(): Storage;
}

const browserStores: BrowserStores = {
  local: () => window.localStorage,
  session: () => window.sessionStorage,
};

/** A store counts only when a write and a removal both work. */
function usable(reach: () => Storage): Storage | null {
  try {
    const store = reach();
    store.setItem(PROBE_KEY, PROBE_KEY);
    store.removeItem(PROBE_KEY);
    return store;
  } catch {
    return null;
  }
}

function quietly(run: () => void): void {
  try {
    run();
  } catch {
    // Clearing a store that refuses is as good as done: the value there is unreachable too.
  }
}

export function createSecureStorage(stores: BrowserStores = browserStores): SecureStorage {
  let probed: { local: Storage | null; session: Storage | null } | undefined;
  // Holds what no browser store would take, for the page's lifetime.
  const memory = new Map<string, string>();

  const available = () =>
    (probed ??= { local: usable(stores.local), session: usable(stores.session) });

  function remembering(): boolean {
    const { local } = available();
    if (!local) return true;
    try {
      return local.getItem(REMEMBER_DEVICE_KEY) !== "0";
    } catch {
      return true;
    }
  }

  function target(): { store: Storage | null; other: Storage | null } {
    const { local, session } = available();
    if (remembering() || !session) return { store: local, other: local ? session : null };
    return { store: session, other: local };
  }

  return {
    async getItem(key) {
      // A value here is one whose latest write the browser refused: it is the newest there is.
      const kept = memory.get(key);
      if (kept !== undefined) return kept;
      const { store } = target();
      if (!store) return null;
      try {
        return store.getItem(key);
      } catch {
        return null;
      }
    },
    async setItem(key, value) {
      const { store, other } = target();
      try {
        if (!store) throw new Error("no browser store");
        store.setItem(key, value);
        memory.delete(key);
      } catch {
        memory.set(key, value);
      }
      // A session must never live in both stores.
      if (other && other !== store) quietly(() => other.removeItem(key));
    },
    async removeItem(key) {
      const { local, session } = available();
      if (local) quietly(() => local.removeItem(key));
      if (session) quietly(() => session.removeItem(key));
      memory.delete(key);
    },
    setRememberDevice(remember) {
      const { local } = available();
      if (local) quietly(() => local.setItem(REMEMBER_DEVICE_KEY, remember ? "1" : "0"));
    },
  };
}

/** The page's one session store; the language choice and onboarding flags live in it too. */
export const secureStorage: SecureStorage = createSecureStorage();

export function setRememberDevice(remember: boolean): void {
  secureStorage.setRememberDevice(remember);
}
