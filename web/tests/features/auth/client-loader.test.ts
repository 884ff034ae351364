// @vitest-environment node
import { describe, expect, it } from "vitest";
import { createClientLoader, shareSessionReads } from "@features/auth/supabase-client";
import type { AppSupabaseClient } from "@features/auth/supabase-client";
import { singleFlight } from "@features/auth/single-flight";

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((settle) => (resolve = settle));
  return { promise, resolve };
}

describe("the client loader", () => {
  it("makes one client for callers in the same tick and sets it up once, before anyone gets it", async () => {
    let made = 0;
    const setUps: object[] = [];
    const load = createClientLoader({
      create: async () => ({ serial: ++made }),
      setUp: (client) => setUps.push(client),
    });
    const [a, b] = await Promise.all([load(), load()]);
    const c = await load();
    expect(a).toBe(b);
    expect(c).toBe(a);
    expect(made).toBe(1);
    expect(setUps).toEqual([a]);
  });

  it("tries again after the library failed to load", async () => {
    let attempt = 0;
    const load = createClientLoader({
      create: async () => {
        attempt += 1;
        if (attempt === 1) throw new Error("chunk failed");
        return { attempt };
      },
      setUp: () => undefined,
    });
    await expect(load()).rejects.toThrow("chunk failed");
    expect(await load()).toEqual({ attempt: 2 });
  });
});

describe("shared session reads", () => {
  it("gives concurrent callers one read, and a caller after it settled a new one", async () => {
    const reads: ReturnType<typeof deferred<string>>[] = [];
    const read = singleFlight(() => {
      const next = deferred<string>();
      reads.push(next);
      return next.promise;
    });
    const first = read();
    const second = read();
    expect(reads).toHaveLength(1);
    reads[0]!.resolve("one");
    expect(await Promise.all([first, second])).toEqual(["one", "one"]);
    const third = read();
    expect(reads).toHaveLength(2);
    reads[1]!.resolve("two");
    expect(await third).toBe("two");
  });

  it("shares getSession and token-less getUser on the client, but not a read for a given token", async () => {
    const counts = { session: 0, user: [] as (string | undefined)[] };
    const auth = {
      getSession: async () => {
        counts.session += 1;
        return { data: { session: null }, error: null };
      },
      getUser: async (jwt?: string) => {
        counts.user.push(jwt);
        return { data: { user: null }, error: null };
      },
    };
    shareSessionReads({ auth } as unknown as AppSupabaseClient);
    await Promise.all([auth.getSession(), auth.getSession()]);
    await Promise.all([auth.getUser(), auth.getUser(), auth.getUser("token")]);
    expect(counts.session).toBe(1);
    expect(counts.user).toEqual([undefined, "token"]);
  });
});
