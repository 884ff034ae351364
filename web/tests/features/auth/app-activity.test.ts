// @vitest-environment node
import type { Session } from "@supabase/supabase-js";
import { describe, expect, it } from "vitest";
import { createActivityHeartbeat, HEARTBEAT_MIN_INTERVAL_MS } from "@features/auth/app-activity";

const session = { user: { id: "u1" } } as Session;

function harness() {
  const calls: ((took: boolean) => void)[] = [];
  const world = { now: 0, active: true };
  const heartbeat = createActivityHeartbeat({
    bump: () => new Promise<boolean>((resolve) => calls.push(resolve)),
    isPageActive: () => world.active,
    now: () => world.now,
  });
  const settle = async (took: boolean) => {
    calls.at(-1)!(took);
    await Promise.resolve();
    await Promise.resolve();
  };
  return { heartbeat, calls, world, settle };
}

describe("the activity heartbeat", () => {
  it("beats when a session starts, never twice at once, then not again for ten minutes", async () => {
    const { heartbeat, calls, world, settle } = harness();
    heartbeat.authEvent("INITIAL_SESSION", session);
    heartbeat.resumed();
    expect(calls).toHaveLength(1);
    await settle(true);
    world.now = HEARTBEAT_MIN_INTERVAL_MS - 1;
    heartbeat.resumed();
    expect(calls).toHaveLength(1);
    world.now = HEARTBEAT_MIN_INTERVAL_MS;
    heartbeat.resumed();
    expect(calls).toHaveLength(2);
  });

  it("does not count a failed call", async () => {
    const { heartbeat, calls, settle } = harness();
    heartbeat.authEvent("SIGNED_IN", session);
    await settle(false);
    heartbeat.resumed();
    expect(calls).toHaveLength(2);
  });

  it("stays quiet without a session, while the page is hidden, and on other events", () => {
    const { heartbeat, calls, world } = harness();
    heartbeat.authEvent("INITIAL_SESSION", null);
    heartbeat.resumed();
    world.active = false;
    heartbeat.authEvent("SIGNED_IN", session);
    world.active = true;
    heartbeat.authEvent("TOKEN_REFRESHED", session);
    expect(calls).toHaveLength(0);
    heartbeat.resumed();
    expect(calls).toHaveLength(1);
  });

  it("forgets the last call on sign-out, so the next session beats at once", async () => {
    const { heartbeat, calls, settle } = harness();
    heartbeat.authEvent("SIGNED_IN", session);
    await settle(true);
    heartbeat.authEvent("SIGNED_OUT", null);
    heartbeat.resumed();
    expect(calls).toHaveLength(1);
    heartbeat.authEvent("SIGNED_IN", session);
    expect(calls).toHaveLength(2);
  });
});
