import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSignedImageStore } from "@core/data/signed-image-store";
import { createSignedUrlBatcher } from "@core/data/signed-url-batcher";
import {
  fakeBackend,
  httpFailure,
  signEverything,
  type FakeBackendAnswers,
} from "../../support/fake-backend-client";

const ALICE = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";
const BOB = "9a8b7c6d-0000-4111-8222-333344445555";
const BASE = "https://api.fernholt.test/storage/v1/object/public/plant-images";
const ALICE_FERN = `${BASE}/${ALICE}/fern.jpg`;
const BOB_FICUS = `${BASE}/${BOB}/ficus.jpg`;
const SIGNED_FERN = `${ALICE_FERN}?token=signed`;
const ALREADY_SIGNED = `https://api.fernholt.test/storage/v1/object/sign/plant-images/${ALICE}/fern.jpg?token=t`;

const REUSE_MS = 3_300_000;
const RETRY_MS = 30_000;

type Reply = "sign" | "omit" | "fail";

/** A store for a signed-in user over the real batcher and a backend whose reply the test sets. */
function setup(first: Reply = "sign") {
  let reply: Reply = first;
  const answers: FakeBackendAnswers = {
    invoke: (name, body) => {
      if (reply === "fail") return Promise.resolve(httpFailure(503));
      if (reply === "omit") return Promise.resolve({ data: { signed: {} }, error: null });
      return signEverything(name, body);
    },
  };
  const backend = fakeBackend(answers);
  let owner: string | null = ALICE;
  const store = createSignedImageStore({
    batcher: createSignedUrlBatcher(() => Promise.resolve(backend.client)),
    getOwnerId: () => owner,
  });
  return {
    store,
    backend,
    signings: () => backend.invocations.length,
    replyWith: (next: Reply) => (reply = next),
    signIn: (user: string | null) => (owner = user),
  };
}

/** Lets the batcher's turn end and the reply arrive. */
const settle = () => vi.advanceTimersByTimeAsync(0);

/** Shows the photo the way an image component does: subscribed while on screen. */
function show(store: ReturnType<typeof setup>["store"], url: string) {
  const listener = vi.fn();
  const unsubscribe = store.subscribe(url, listener);
  return { listener, unsubscribe };
}

beforeEach(() => vi.useFakeTimers({ now: new Date("2026-03-05T09:00:00Z") }));
afterEach(() => vi.useRealTimers());

describe("createSignedImageStore", () => {
  it("shows an address that is not the owner's private photo as it is, never signed", async () => {
    const { store, signings } = setup();
    for (const url of [BOB_FICUS, "https://images.test/fern.png", ALREADY_SIGNED]) {
      expect(store.get(url)).toEqual({ uri: url });
      show(store, url);
    }
    await settle();
    expect(signings()).toBe(0);
  });

  it("has a stable cache key and nothing to show until the photo is signed", async () => {
    const { store } = setup();
    const before = store.get(ALICE_FERN);
    expect(before).toEqual({ uri: null, cacheKey: `${ALICE}/fern.jpg` });
    expect(store.get(ALICE_FERN)).toBe(before);
    const { listener } = show(store, ALICE_FERN);
    await settle();
    expect(store.get(ALICE_FERN)).toEqual({ uri: SIGNED_FERN, cacheKey: `${ALICE}/fern.jpg` });
    expect(listener).toHaveBeenCalledOnce();
  });

  it("never has two signings of one photo in flight", async () => {
    const { store, signings } = setup();
    show(store, ALICE_FERN);
    show(store, ALICE_FERN);
    await settle();
    show(store, ALICE_FERN);
    await settle();
    expect(signings()).toBe(1);
  });

  it.each<[Reply, object, number]>([
    ["sign", { uri: SIGNED_FERN, cacheKey: `${ALICE}/fern.jpg` }, REUSE_MS],
    ["omit", { uri: null, cacheKey: `${ALICE}/fern.jpg`, unavailable: true }, RETRY_MS],
    ["fail", { uri: ALICE_FERN, cacheKey: `${ALICE}/fern.jpg` }, RETRY_MS],
  ])(
    "after a reply that does %s, shows %j and asks again %d ms later",
    async (reply, snapshot, wait) => {
      const { store, signings, replyWith } = setup(reply);
      show(store, ALICE_FERN);
      await settle();
      expect(store.get(ALICE_FERN)).toEqual(snapshot);

      replyWith("sign");
      await vi.advanceTimersByTimeAsync(wait - 1);
      show(store, ALICE_FERN);
      await settle();
      expect(signings()).toBe(1);

      await vi.advanceTimersByTimeAsync(1);
      show(store, ALICE_FERN);
      await settle();
      expect(signings()).toBe(2);
      expect(store.get(ALICE_FERN)).toEqual({ uri: SIGNED_FERN, cacheKey: `${ALICE}/fern.jpg` });
    },
  );

  it("keeps a photo on screen while it is being signed again", async () => {
    const { store, replyWith } = setup();
    show(store, ALICE_FERN);
    await settle();
    await vi.advanceTimersByTimeAsync(REUSE_MS);
    replyWith("fail");
    show(store, ALICE_FERN);
    expect(store.get(ALICE_FERN).uri).toBe(SIGNED_FERN);
    await settle();
    expect(store.get(ALICE_FERN)).toEqual({ uri: ALICE_FERN, cacheKey: `${ALICE}/fern.jpg` });
  });

  it("clear empties every snapshot, tells the listeners, and forgets the entries", async () => {
    const { store, signings } = setup();
    const { listener, unsubscribe } = show(store, ALICE_FERN);
    await settle();
    unsubscribe();
    const seen: unknown[] = [];
    store.subscribe(ALICE_FERN, () => seen.push(store.get(ALICE_FERN)));
    store.clear();
    expect(seen[0]).toEqual({ uri: null });
    expect(listener).toHaveBeenCalledOnce();
    // Forgotten: the photo still on screen is signed afresh.
    await settle();
    expect(signings()).toBe(2);
  });

  it("drops a signing that was under way when the store was cleared", async () => {
    const { store, backend } = setup();
    show(store, ALICE_FERN).unsubscribe();
    store.clear();
    await settle();
    expect(backend.invocations).toHaveLength(1);
    expect(store.get(ALICE_FERN)).toEqual({ uri: null, cacheKey: `${ALICE}/fern.jpg` });
  });

  it("returns none of one user's signed addresses once another has signed in", async () => {
    const { store, signIn } = setup();
    show(store, ALICE_FERN).unsubscribe();
    await settle();
    expect(store.get(ALICE_FERN).uri).toBe(SIGNED_FERN);

    signIn(BOB);
    // Even before the change of user clears the store.
    expect(store.get(ALICE_FERN)).toEqual({ uri: ALICE_FERN });
    store.clear();
    expect(store.get(ALICE_FERN)).toEqual({ uri: ALICE_FERN });
    show(store, BOB_FICUS);
    await settle();
    expect(store.get(BOB_FICUS)).toEqual({
      uri: `${BOB_FICUS}?token=signed`,
      cacheKey: `${BOB}/ficus.jpg`,
    });

    signIn(null);
    expect(store.get(BOB_FICUS)).toEqual({ uri: BOB_FICUS });
  });
});
