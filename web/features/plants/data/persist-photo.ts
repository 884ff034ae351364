import type { AppSupabaseClient } from "@core/data/supabase-client";

export const PLANT_IMAGES_BUCKET = "plant-images";

const NOT_BASE64 = /[^A-Za-z0-9+/]/g;

/** The bytes of base64 text, with or without a data-address prefix; stray characters are skipped. */
export function decodeBase64(value: string): Uint8Array {
  const comma = value.indexOf(",");
  const digits = (comma >= 0 ? value.slice(comma + 1) : value).replace(NOT_BASE64, "");
  // Whole groups of four only: a dangling single digit carries no byte.
  const usable = digits.length % 4 === 1 ? digits.slice(0, -1) : digits;
  const padded = usable.padEnd(Math.ceil(usable.length / 4) * 4, "=");
  const binary = atob(padded);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

/** `<user>/<specimen>/<ms>.jpg` and its thumbnail beside it. */
export function photoPaths(userId: string, specimenId: string, nowMs: number) {
  const base = `${userId}/${specimenId}/${nowMs}`;
  return { photo: `${base}.jpg`, thumb: `${base}_thumb.jpg` };
}

const UPLOAD_OPTIONS = { contentType: "image/jpeg", upsert: true, cacheControl: "31536000" };

/**
 * Stores a photo the page already holds and makes it the cover. Returns its public address, or
 * null when it could not be stored; never fails. The thumbnail and the photo list entry are
 * extras whose failure leaves the photo itself in place.
 */
export async function persistSpecimenPhoto(
  client: AppSupabaseClient,
  userId: string,
  specimenId: string,
  imageBase64: string,
  caption = "Progress photo",
  thumbBase64?: string,
  nowMs: number = Date.now(),
): Promise<string | null> {
  try {
    const bytes = decodeBase64(imageBase64);
    if (bytes.length === 0) return null;
    const bucket = client.storage.from(PLANT_IMAGES_BUCKET);
    const paths = photoPaths(userId, specimenId, nowMs);
    const stored = await bucket.upload(paths.photo, bytes, UPLOAD_OPTIONS);
    if (stored.error) return null;
    if (thumbBase64) {
      const thumb = decodeBase64(thumbBase64);
      if (thumb.length > 0)
        await bucket.upload(paths.thumb, thumb, UPLOAD_OPTIONS).catch(() => null);
    }
    const url = bucket.getPublicUrl(paths.photo).data?.publicUrl;
    if (!url) return null;
    const cover = await client.from("specimens_v4").update({ image_url: url }).eq("id", specimenId);
    if (cover.error) return null;
    await Promise.resolve(
      client
        .from("plant_images")
        .insert({ user_id: userId, specimen_id: specimenId, image_url: url, caption }),
    ).catch(() => null);
    return url;
  } catch {
    return null;
  }
}
