import { encodeJpegBase64, pickImage } from "@features/account";

// A stored photo is large enough to look at full screen, the thumbnail enough for a tile.
const PHOTO_LONG_EDGE = 1400;
const PHOTO_QUALITY = 0.7;
const THUMB_LONG_EDGE = 192;
const THUMB_QUALITY = 0.6;
const MAX_PHOTO_BYTES = 10_485_760;

export type PickedPhoto =
  | { status: "picked"; imageBase64: string; thumbBase64: string }
  | { status: "cancelled" }
  | { status: "refused"; reason: "not-an-image" | "too-large" | "unreadable" };

/** Asks for one image file and prepares the photo and its thumbnail as JPEG. */
export async function pickSpecimenPhoto(): Promise<PickedPhoto> {
  const picked = await pickImage();
  if (picked.status === "cancelled") return picked;
  const { file } = picked;
  if (!file.type.startsWith("image/")) return { status: "refused", reason: "not-an-image" };
  if (file.size > MAX_PHOTO_BYTES) return { status: "refused", reason: "too-large" };
  try {
    const [imageBase64, thumbBase64] = await Promise.all([
      encodeJpegBase64(file, { kind: "longest", max: PHOTO_LONG_EDGE }, PHOTO_QUALITY),
      encodeJpegBase64(file, { kind: "longest", max: THUMB_LONG_EDGE }, THUMB_QUALITY),
    ]);
    return { status: "picked", imageBase64, thumbBase64 };
  } catch {
    return { status: "refused", reason: "unreadable" };
  }
}
