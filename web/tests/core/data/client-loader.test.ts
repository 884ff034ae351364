// @vitest-environment node
import { describe, expect, it } from "vitest";
import { onClientMade, runClientSetUps } from "@core/data/client-set-ups";
import { createClientLoader, type AppSupabaseClient } from "@core/data/supabase-client";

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

  it("runs what was registered on the client, in order, before any caller gets it", async () => {
    const made = {} as AppSupabaseClient;
    const seen: unknown[] = [];
    onClientMade((client) => seen.push(["first", client]));
    onClientMade((client) => seen.push(["second", client]));
    const load = createClientLoader({ create: async () => made, setUp: runClientSetUps });
    await load().then(() => seen.push("caller"));
    expect(seen).toEqual([["first", made], ["second", made], "caller"]);
  });
});
