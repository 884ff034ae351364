import { afterEach, describe, expect, it, vi } from "vitest";
import { createSignedUrlBatcher } from "@core/data/signed-url-batcher";
import { createSitterSignedUrlBatcher } from "@core/data/sitter-signed-url-batcher";
import {
  fakeBackend,
  httpFailure,
  type FakeBackendAnswers,
} from "../../support/fake-backend-client";

const OWNER = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";
const GUARDIAN = "9a8b7c6d-0000-4111-8222-333344445555";
const BASE = "https://api.fernholt.test/storage/v1/object/public/plant-images";
const photo = (owner: string, n: number) => `${BASE}/${owner}/plant-${n}.jpg`;

function setup(answers?: FakeBackendAnswers) {
  const backend = fakeBackend(answers);
  const loadClient = vi.fn(() => Promise.resolve(backend.client));
  return { backend, loadClient, batcher: createSignedUrlBatcher(loadClient) };
}

/** A promise the test settles by hand. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((settle) => (resolve = settle));
  return { promise, resolve };
}

afterEach(() => vi.useRealTimers());

describe("createSignedUrlBatcher", () => {
  it("signs 450 addresses asked for in one turn in three calls of 200, 200 and 50", async () => {
    const { backend, batcher } = setup();
    const urls = Array.from({ length: 450 }, (_, n) => photo(OWNER, n));
    const signed = await Promise.all(urls.map((url) => batcher.requestSignedUrl(url)));
    expect(backend.invocations.map((call) => call.name)).toEqual([
      "sign-image-urls",
      "sign-image-urls",
      "sign-image-urls",
    ]);
    expect(backend.invocations.map((call) => (call.body.urls as string[]).length)).toEqual([
      200, 200, 50,
    ]);
    expect(backend.invocations.flatMap((call) => call.body.urls)).toEqual(urls);
    expect(signed).toEqual(urls.map((url) => `${url}?token=signed`));
  });

  it("asks once for an address requested twice and answers both callers", async () => {
    const { backend, batcher } = setup();
    const [first, second, other] = await Promise.all([
      batcher.requestSignedUrl(photo(OWNER, 1)),
      batcher.requestSignedUrl(photo(OWNER, 1)),
      batcher.requestSignedUrl(photo(OWNER, 2)),
    ]);
    expect(backend.invocations).toEqual([
      { name: "sign-image-urls", body: { urls: [photo(OWNER, 1), photo(OWNER, 2)] } },
    ]);
    expect([first, second, other]).toEqual([
      `${photo(OWNER, 1)}?token=signed`,
      `${photo(OWNER, 1)}?token=signed`,
      `${photo(OWNER, 2)}?token=signed`,
    ]);
  });

  it("starts a new request for what is asked after the turn's request went out", async () => {
    const { backend, batcher } = setup();
    await batcher.requestSignedUrl(photo(OWNER, 1));
    await batcher.requestSignedUrl(photo(OWNER, 1));
    expect(backend.invocations).toHaveLength(2);
  });

  it("sends nothing before the turn ends", async () => {
    vi.useFakeTimers();
    const { backend, loadClient, batcher } = setup();
    void batcher.requestSignedUrl(photo(OWNER, 1));
    await Promise.resolve();
    void batcher.requestSignedUrl(photo(OWNER, 2));
    expect(loadClient).not.toHaveBeenCalled();
    await vi.runAllTimersAsync();
    expect(backend.invocations).toHaveLength(1);
  });

  it.each<[string, unknown]>([
    ["an address the reply omits", { signed: {} }],
    ["an address signed as something other than text", { signed: { [photo(OWNER, 1)]: 42 } }],
    ["a reply without a signed map", { other: true }],
    ["an empty reply", null],
  ])("answers null for %s", async (_, data) => {
    const { batcher } = setup({ invoke: () => Promise.resolve({ data, error: null }) });
    await expect(batcher.requestSignedUrl(photo(OWNER, 1))).resolves.toBeNull();
  });

  it("rejects every caller of a failed chunk with the error, and only that chunk", async () => {
    const failure = httpFailure(500);
    let call = 0;
    const { batcher } = setup({
      invoke: (_, body) => {
        call += 1;
        if (call === 2) return Promise.resolve(failure);
        const urls = body.urls as string[];
        return Promise.resolve({
          data: { signed: Object.fromEntries(urls.map((url) => [url, "ok"])) },
          error: null,
        });
      },
    });
    const results = await Promise.allSettled(
      Array.from({ length: 401 }, (_, n) => batcher.requestSignedUrl(photo(OWNER, n))),
    );
    expect(results.slice(0, 200).every((result) => result.status === "fulfilled")).toBe(true);
    expect(results.slice(200, 400)).toEqual(
      Array(200).fill({ status: "rejected", reason: failure.error }),
    );
    expect(results[400]).toEqual({ status: "fulfilled", value: "ok" });
  });

  it("reads the user again once, however many chunks a rejected token failed", async () => {
    const userRead = deferred<unknown>();
    const { backend, batcher } = setup({
      invoke: () => Promise.resolve(httpFailure(401)),
      getUser: () => userRead.promise,
    });
    const results = await Promise.allSettled(
      Array.from({ length: 450 }, (_, n) => batcher.requestSignedUrl(photo(OWNER, n))),
    );
    expect(results.every((result) => result.status === "rejected")).toBe(true);
    expect(backend.invocations).toHaveLength(3);
    expect(backend.userReads).toBe(1);

    // Once that read has settled, the next rejected token gets a read of its own.
    userRead.resolve({ data: { user: null } });
    await new Promise((settle) => setTimeout(settle, 0));
    await expect(batcher.requestSignedUrl(photo(OWNER, 1))).rejects.toBeTruthy();
    expect(backend.userReads).toBe(2);
  });

  it.each<[string, FakeBackendAnswers["invoke"]]>([
    ["a server failure", () => Promise.resolve(httpFailure(500))],
    ["a thrown network failure", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("does not read the user again after %s", async (_, invoke) => {
    const { backend, batcher } = setup({ invoke });
    await expect(batcher.requestSignedUrl(photo(OWNER, 1))).rejects.toBeTruthy();
    expect(backend.userReads).toBe(0);
  });

  it("rejects every caller when the client cannot be loaded", async () => {
    const failure = new Error("client chunk failed to load");
    const batcher = createSignedUrlBatcher(() => Promise.reject(failure));
    const results = await Promise.allSettled([
      batcher.requestSignedUrl(photo(OWNER, 1)),
      batcher.requestSignedUrl(photo(OWNER, 2)),
    ]);
    expect(results).toEqual([
      { status: "rejected", reason: failure },
      { status: "rejected", reason: failure },
    ]);
  });
});

describe("createSitterSignedUrlBatcher", () => {
  it("signs each of the guardian's objects once, in chunks of 200, for an hour", async () => {
    const backend = fakeBackend();
    const batcher = createSitterSignedUrlBatcher(() => Promise.resolve(backend.client), GUARDIAN);
    const urls = Array.from({ length: 250 }, (_, n) => photo(GUARDIAN, n));
    const signed = await Promise.all([
      ...urls.map((url) => batcher.requestSignedUrl(url)),
      batcher.requestSignedUrl(`${photo(GUARDIAN, 0)}?width=400`),
      batcher.requestSignedUrl(photo(OWNER, 1)),
      batcher.requestSignedUrl(`${BASE}/${GUARDIAN}/../${OWNER}/x.jpg`),
    ]);
    expect(
      backend.objectSignings.map((call) => [call.bucket, call.paths.length, call.expiresIn]),
    ).toEqual([
      ["plant-images", 200, 3600],
      ["plant-images", 50, 3600],
    ]);
    expect(backend.objectSignings[0]!.paths[0]).toBe(`${GUARDIAN}/plant-0.jpg`);
    expect(signed.slice(0, 250)).toEqual(urls.map((_, n) => `signed:${GUARDIAN}/plant-${n}.jpg`));
    expect(signed.slice(250)).toEqual([`signed:${GUARDIAN}/plant-0.jpg`, null, null]);
  });

  it("matches reply rows by path without leading slashes and skips rows with errors", async () => {
    const backend = fakeBackend({
      createSignedUrls: () =>
        Promise.resolve({
          data: [
            { path: `/${GUARDIAN}/plant-1.jpg`, signedUrl: "signed-1", error: null },
            { path: `${GUARDIAN}/plant-2.jpg`, signedUrl: "signed-2", error: "Object not found" },
            { path: `${GUARDIAN}/plant-3.jpg`, signedUrl: null, error: null },
          ],
          error: null,
        }),
    });
    const batcher = createSitterSignedUrlBatcher(() => Promise.resolve(backend.client), GUARDIAN);
    const signed = await Promise.all(
      [1, 2, 3, 4].map((n) => batcher.requestSignedUrl(photo(GUARDIAN, n))),
    );
    expect(signed).toEqual(["signed-1", null, null, null]);
  });

  it("rejects with the storage error and reads the user again on a 401", async () => {
    const failure = { name: "StorageApiError", message: "jwt expired", status: 401 };
    const backend = fakeBackend({
      createSignedUrls: () => Promise.resolve({ data: null, error: failure }),
    });
    const batcher = createSitterSignedUrlBatcher(() => Promise.resolve(backend.client), GUARDIAN);
    await expect(batcher.requestSignedUrl(photo(GUARDIAN, 1))).rejects.toBe(failure);
    expect(backend.userReads).toBe(1);
  });
});
