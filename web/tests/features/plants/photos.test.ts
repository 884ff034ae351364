import { describe, expect, it, vi } from "vitest";
import {
  AddSpecimenPhotoError,
  CalibrateHttpError,
  persistSpecimenPhoto,
  postCalibrateSpecimen,
} from "@features/plants";
import { attachSpecimenPhoto, deleteSpecimenPhoto } from "@features/plants/data/photos";
import { decodeBase64 } from "@features/plants/data/persist-photo";
import { fakeTables } from "./fake-tables";

function replying(status: number, body: unknown) {
  const calls: { url: string; init: RequestInit }[] = [];
  const fetcher = vi.fn((url: string, init: RequestInit) => {
    calls.push({ url, init });
    const text = body === undefined ? "" : JSON.stringify(body);
    return Promise.resolve(new Response(text, { status }));
  });
  return { fetcher: fetcher as unknown as typeof fetch, calls };
}

const PHOTO = { plantId: "s1", imageBase64: "aW1n", thumbBase64: "dGh1bWI=", caption: "New leaf" };

describe("attachSpecimenPhoto", () => {
  it("sends setCover only when the caller keeps the cover", async () => {
    const { fetcher, calls } = replying(200, { success: true, url: "https://x/p.jpg" });
    await expect(attachSpecimenPhoto("tok", PHOTO, fetcher)).resolves.toBe("https://x/p.jpg");
    await attachSpecimenPhoto("tok", { ...PHOTO, setCover: false }, fetcher);
    await attachSpecimenPhoto("tok", { ...PHOTO, setCover: true }, fetcher);
    const bodies = calls.map(
      ({ init }) => JSON.parse(init.body as string) as Record<string, unknown>,
    );
    expect(bodies.map((body) => body.setCover)).toEqual([undefined, false, undefined]);
    expect(calls[0]?.url).toMatch(/\/functions\/v1\/attach-specimen-photo$/);
    expect(new Headers(calls[0]?.init.headers).get("Authorization")).toBe("Bearer tok");
  });

  it.each([
    [
      413,
      { error: "Image too large", code: "image_too_large" },
      "Image too large",
      "image_too_large",
    ],
    [500, undefined, "Failed to save photo (500)", null],
    [400, { error: "" }, "Failed to save photo (400)", null],
  ])(
    "reports a %d refusal with its words, status and code",
    async (status, body, message, code) => {
      const { fetcher } = replying(status, body);
      const failure = await attachSpecimenPhoto("tok", PHOTO, fetcher).catch(
        (error: unknown) => error,
      );
      expect(failure).toBeInstanceOf(AddSpecimenPhotoError);
      expect(failure).toMatchObject({ message, status, code });
    },
  );

  it.each([[{ success: true }], [{ url: "https://x/p.jpg" }], [undefined]])(
    "calls a success reply without success and url malformed: %j",
    async (body) => {
      const { fetcher } = replying(200, body);
      await expect(attachSpecimenPhoto("tok", PHOTO, fetcher)).rejects.toThrow(
        "Malformed response from attach-specimen-photo",
      );
    },
  );
});

describe("deleteSpecimenPhoto", () => {
  it.each([
    [
      {
        success: true,
        coverUrl: "https://x/c.jpg",
        storageRemoved: true,
        photoLogRemoved: "log-1",
      },
      { coverUrl: "https://x/c.jpg", storageRemoved: true, photoLogRemoved: "log-1" },
    ],
    [
      { success: true, coverUrl: null, storageRemoved: "yes" },
      { coverUrl: null, storageRemoved: false, photoLogRemoved: null },
    ],
  ])("reads %j", async (body, expected) => {
    const { fetcher } = replying(200, body);
    await expect(deleteSpecimenPhoto("tok", "img-1", fetcher)).resolves.toEqual(expected);
  });

  it.each([
    [404, { error: "Photo not found" }, "Photo not found"],
    [502, "gateway", "Failed to delete photo (502)"],
    [200, { coverUrl: null }, "Malformed response from delete-specimen-photo"],
  ])("fails on %d %j", async (status, body, message) => {
    const { fetcher } = replying(status, body);
    await expect(deleteSpecimenPhoto("tok", "img-1", fetcher)).rejects.toThrow(message);
  });
});

describe("postCalibrateSpecimen", () => {
  it("posts the plant and the user with the bearer token", async () => {
    const { fetcher, calls } = replying(202, {});
    await postCalibrateSpecimen("tok", "s1", "u1", fetcher);
    expect(calls[0]?.url).toMatch(/\/functions\/v1\/calibrate-specimen$/);
    expect(JSON.parse(calls[0]?.init.body as string)).toEqual({ plantId: "s1", userId: "u1" });
    expect(new Headers(calls[0]?.init.headers).get("Content-Type")).toBe("application/json");
  });

  it.each([
    [401, { error: "Unauthorized" }, "Unauthorized"],
    [503, undefined, "calibrate-specimen 503"],
  ])("raises the %d refusal", async (status, body, message) => {
    const { fetcher } = replying(status, body);
    const failure = await postCalibrateSpecimen("tok", "s1", "u1", fetcher).catch(
      (error: unknown) => error,
    );
    expect(failure).toBeInstanceOf(CalibrateHttpError);
    expect(failure).toMatchObject({ status, message });
  });
});

describe("decodeBase64", () => {
  it.each([
    ["data:image/jpeg;base64,aGk=", "hi"],
    ["aG\nk=", "hi"],
    ["a*G!k", "hi"],
    ["", ""],
    ["data:image/jpeg;base64,", ""],
  ])("%j", (text, expected) => {
    expect(new TextDecoder().decode(decodeBase64(text))).toBe(expected);
  });
});

describe("persistSpecimenPhoto", () => {
  const NOW = 1_760_000_000_000;

  it("uploads the photo and its thumbnail, makes it the cover and lists it", async () => {
    const { client, queries, storageCalls } = fakeTables();
    const url = await persistSpecimenPhoto(
      client,
      "u1",
      "s1",
      "data:image/jpeg;base64,aGk=",
      undefined,
      "dGg=",
      NOW,
    );
    expect(url).toBe(`https://files.test/storage/v1/object/public/plant-images/u1/s1/${NOW}.jpg`);
    expect(storageCalls.map((call) => [call.method, call.args[0]])).toEqual([
      ["upload", `u1/s1/${NOW}.jpg`],
      ["upload", `u1/s1/${NOW}_thumb.jpg`],
      ["getPublicUrl", `u1/s1/${NOW}.jpg`],
    ]);
    expect(storageCalls[0]?.args[2]).toEqual({
      contentType: "image/jpeg",
      upsert: true,
      cacheControl: "31536000",
    });
    expect(queries.map((query) => [query.table, query.operation, query.values])).toEqual([
      ["specimens_v4", "update", { image_url: url }],
      [
        "plant_images",
        "insert",
        { user_id: "u1", specimen_id: "s1", image_url: url, caption: "Progress photo" },
      ],
    ]);
  });

  it.each([
    ["nothing to store", "data:,", {}, {}],
    ["the upload fails", "aGk=", { upload: { data: null, error: { message: "full" } } }, {}],
    ["there is no public address", "aGk=", { getPublicUrl: { data: { publicUrl: "" } } }, {}],
    ["the cover cannot be set", "aGk=", {}, { error: { message: "denied" } }],
  ])("gives null when %s", async (_, image, storage: Record<string, unknown>, update) => {
    const { client } = fakeTables({
      storage: (call) =>
        call.method === "getPublicUrl"
          ? storage.getPublicUrl
          : Promise.resolve(storage[call.method] ?? { data: {}, error: null }),
      answer: (query) => (query.operation === "update" ? update : {}),
    });
    await expect(
      persistSpecimenPhoto(client, "u1", "s1", image, "c", undefined, NOW),
    ).resolves.toBeNull();
  });

  it("keeps the photo when the thumbnail and the list entry fail", async () => {
    const { client } = fakeTables({
      storage: (call) =>
        call.method === "upload" && String(call.args[0]).includes("_thumb")
          ? Promise.reject(new Error("thumb failed"))
          : undefined,
      answer: (query) => (query.operation === "insert" ? { error: { message: "nope" } } : {}),
    });
    await expect(
      persistSpecimenPhoto(client, "u1", "s1", "aGk=", "c", "dGg=", NOW),
    ).resolves.toMatch(/\.jpg$/);
  });
});
