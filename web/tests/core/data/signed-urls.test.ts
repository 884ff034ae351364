import { describe, expect, it } from "vitest";
import { sitterPhotoPath, storageRefFromUrl } from "@core/data/signed-urls";

const OWNER = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";
const OTHER = "9a8b7c6d-0000-4111-8222-333344445555";
const BASE = "https://api.fernholt.test/storage/v1/object/public";

describe("storageRefFromUrl", () => {
  it.each<[string, string | null | undefined, string | null | undefined, unknown]>([
    [
      "a photo in the owner's folder",
      `${BASE}/plant-images/${OWNER}/fern.jpg`,
      OWNER,
      { bucket: "plant-images", path: `${OWNER}/fern.jpg` },
    ],
    [
      "an avatar",
      `${BASE}/avatars/${OWNER}/me.png`,
      OWNER,
      { bucket: "avatars", path: `${OWNER}/me.png` },
    ],
    [
      "a nested object with a query and a fragment",
      `${BASE}/plant-images/${OWNER}/a/b.jpg?width=200#x`,
      OWNER,
      { bucket: "plant-images", path: `${OWNER}/a/b.jpg` },
    ],
    [
      "a percent-encoded name",
      `${BASE}/plant-images/${OWNER}/my%20fern%C3%A9.jpg`,
      OWNER,
      { bucket: "plant-images", path: `${OWNER}/my ferné.jpg` },
    ],
    [
      "the first listed bucket when both occur",
      `${BASE}/avatars/x/plant-images/${OWNER}/p.jpg`,
      OWNER,
      { bucket: "plant-images", path: `${OWNER}/p.jpg` },
    ],
    [
      "an address that is already signed",
      `https://api.fernholt.test/storage/v1/object/sign/plant-images/${OWNER}/fern.jpg?token=t`,
      OWNER,
      null,
    ],
    ["another user's folder", `${BASE}/plant-images/${OTHER}/fern.jpg`, OWNER, null],
    [
      "a folder that only starts with the owner's id",
      `${BASE}/plant-images/${OWNER}0/fern.jpg`,
      OWNER,
      null,
    ],
    ["the owner's id without a name", `${BASE}/plant-images/${OWNER}`, OWNER, null],
    ["a path that climbs out", `${BASE}/plant-images/${OWNER}/../${OTHER}/fern.jpg`, OWNER, null],
    ["an encoded climb", `${BASE}/plant-images/${OWNER}/%2E%2E/${OTHER}/fern.jpg`, OWNER, null],
    ["broken percent-encoding", `${BASE}/plant-images/${OWNER}/bad%E0%A4%A.jpg`, OWNER, null],
    ["nothing after the bucket", `${BASE}/plant-images/?x=1`, OWNER, null],
    ["a public bucket", `${BASE}/field-guide/${OWNER}/fern.jpg`, OWNER, null],
    [
      "a bucket name without slashes around it",
      `https://cdn.test/plant-images-${OWNER}/fern.jpg`,
      OWNER,
      null,
    ],
    ["no address", null, OWNER, null],
    ["no owner", `${BASE}/plant-images/${OWNER}/fern.jpg`, null, null],
    ["an empty owner", `${BASE}/plant-images/${OWNER}/fern.jpg`, "", null],
  ])("%s", (_, url, owner, expected) => {
    expect(storageRefFromUrl(url, owner)).toEqual(expected);
  });
});

describe("sitterPhotoPath", () => {
  it.each<[string, string | null, string | null]>([
    ["the guardian's plant photo", `${BASE}/plant-images/${OTHER}/fern.jpg`, `${OTHER}/fern.jpg`],
    ["the guardian's avatar", `${BASE}/avatars/${OTHER}/me.png`, null],
    ["the sitter's own photo", `${BASE}/plant-images/${OWNER}/fern.jpg`, null],
    ["no address", null, null],
  ])("%s", (_, url, expected) => {
    expect(sitterPhotoPath(url, OTHER)).toBe(expected);
  });
});
