import { describe, expect, it } from "vitest";
import { createSecureStorage, REMEMBER_DEVICE_KEY } from "@core/data/secure-storage";

const KEY = "sb-test-auth-token";

/** A browser store that can be told to refuse writes or reads. */
function memoryStorage(refuse: { writes?: boolean; reads?: boolean; probe?: boolean } = {}) {
  const items = new Map<string, string>();
  const store = {
    items,
    refuse,
    get length() {
      return items.size;
    },
    key: (at: number) => [...items.keys()][at] ?? null,
    clear: () => items.clear(),
    getItem(key: string) {
      if (refuse.reads) throw new Error("read refused");
      return items.get(key) ?? null;
    },
    setItem(key: string, value: string) {
      if (refuse.probe || (refuse.writes && key !== "__fh_ls_probe__")) {
        throw new Error("write refused");
      }
      items.set(key, value);
    },
    removeItem(key: string) {
      items.delete(key);
    },
  };
  return store;
}

function storages(local = memoryStorage(), session = memoryStorage()) {
  return {
    local,
    session,
    secure: createSecureStorage({ local: () => local, session: () => session }),
  };
}

describe("secureStorage", () => {
  it("keeps the session in local storage while remembering, and out of session storage", async () => {
    const { local, session, secure } = storages();
    session.items.set(KEY, "stale");
    await secure.setItem(KEY, "token");
    expect(local.items.get(KEY)).toBe("token");
    expect(session.items.has(KEY)).toBe(false);
    expect(await secure.getItem(KEY)).toBe("token");
  });

  it.each([
    ["0", "session"],
    ["1", "local"],
    ["yes", "local"],
    [undefined, "local"],
  ] as const)("with the flag %j the session goes to %s storage", async (flag, where) => {
    const { local, session, secure } = storages();
    if (flag !== undefined) local.items.set(REMEMBER_DEVICE_KEY, flag);
    await secure.setItem(KEY, "token");
    const [target, other] = where === "local" ? [local, session] : [session, local];
    expect(target.items.get(KEY)).toBe("token");
    expect(other.items.has(KEY)).toBe(false);
  });

  it("moves the session to session storage on the next write once the device is forgotten", async () => {
    const { local, session, secure } = storages();
    await secure.setItem(KEY, "first");
    secure.setRememberDevice(false);
    expect(local.items.get(REMEMBER_DEVICE_KEY)).toBe("0");
    await secure.setItem(KEY, "second");
    expect(local.items.has(KEY)).toBe(false);
    expect(session.items.get(KEY)).toBe("second");
    secure.setRememberDevice(true);
    expect(local.items.get(REMEMBER_DEVICE_KEY)).toBe("1");
  });

  it("uses local storage when forgetting the device but session storage fails its probe", async () => {
    const local = memoryStorage();
    local.items.set(REMEMBER_DEVICE_KEY, "0");
    const { secure } = storages(local, memoryStorage({ probe: true }));
    await secure.setItem(KEY, "token");
    expect(local.items.get(KEY)).toBe("token");
  });

  it("keeps a refused write in memory, and that value wins over the store's older one", async () => {
    const local = memoryStorage();
    local.items.set(KEY, "older");
    const { secure } = storages(local);
    local.refuse.writes = true;
    await secure.setItem(KEY, "newer");
    expect(local.items.get(KEY)).toBe("older");
    expect(await secure.getItem(KEY)).toBe("newer");
    local.refuse.writes = false;
    await secure.setItem(KEY, "newest");
    expect(await secure.getItem(KEY)).toBe("newest");
    expect(local.items.get(KEY)).toBe("newest");
  });

  it("lives in memory alone when no browser store passes its probe, or reaching one throws", async () => {
    for (const secure of [
      storages(memoryStorage({ probe: true }), memoryStorage({ probe: true })).secure,
      createSecureStorage({
        local: () => {
          throw new Error("blocked");
        },
        session: () => {
          throw new Error("blocked");
        },
      }),
    ]) {
      expect(await secure.getItem(KEY)).toBeNull();
      await secure.setItem(KEY, "token");
      expect(await secure.getItem(KEY)).toBe("token");
      secure.setRememberDevice(false);
      await secure.removeItem(KEY);
      expect(await secure.getItem(KEY)).toBeNull();
    }
  });

  it("answers nothing when reading throws and nothing was kept in memory", async () => {
    const local = memoryStorage();
    const { secure } = storages(local);
    await secure.setItem(KEY, "token");
    local.refuse.reads = true;
    expect(await secure.getItem(KEY)).toBeNull();
  });

  it("removes a key from both stores and from memory", async () => {
    const { local, session, secure } = storages();
    local.items.set(KEY, "a");
    session.items.set(KEY, "b");
    await secure.removeItem(KEY);
    expect(local.items.has(KEY)).toBe(false);
    expect(session.items.has(KEY)).toBe(false);
    expect(await secure.getItem(KEY)).toBeNull();
  });
});

describe("probeStoredSession", () => {
  it("tells whether the page's session store holds a session", async () => {
    const { probeStoredSession } = await import("@core/data/supabase-client");
    const { secureStorage } = await import("@core/data/secure-storage");
    const { AUTH_STORAGE_KEY } = await import("@core/config/settings");
    expect(await probeStoredSession()).toBe("none");
    await secureStorage.setItem(AUTH_STORAGE_KEY, "{}");
    expect(await probeStoredSession()).toBe("ok");
    await secureStorage.removeItem(AUTH_STORAGE_KEY);
    expect(await probeStoredSession()).toBe("none");
  });
});
