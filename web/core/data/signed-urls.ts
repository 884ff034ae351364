/** Private buckets: their objects are shown only through short-lived signed addresses. */
export const SIGNED_BUCKETS = ["plant-images", "avatars"] as const;
export type SignedBucket = (typeof SIGNED_BUCKETS)[number];

export const SIGNED_URL_TTL_SECONDS = 3600;
/** A signed address is replaced this long before it would expire. */
export const SIGNED_URL_REFRESH_MARGIN_SECONDS = 300;
export const SIGNING_BATCH_SIZE = 200;

export interface StorageRef {
  bucket: SignedBucket;
  path: string;
}

function decoded(text: string): string | null {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

/**
 * The private object behind a stored photo address, when it lies in the
 * owner's own folder of a private bucket. Anything else (already signed,
 * another user's folder, a path that climbs out with "..") is not signed.
 */
export function storageRefFromUrl(
  url: string | null | undefined,
  ownerId: string | null | undefined,
): StorageRef | null {
  if (!url || !ownerId || url.includes("/object/sign/")) return null;
  const bucket = SIGNED_BUCKETS.find((name) => url.includes(`/${name}/`));
  if (!bucket) return null;
  const marker = `/${bucket}/`;
  const rest = url.slice(url.indexOf(marker) + marker.length).split(/[?#]/, 1)[0]!;
  if (rest === "") return null;
  const path = decoded(rest);
  if (path === null || !path.startsWith(`${ownerId}/`)) return null;
  if (path.split("/").includes("..")) return null;
  return { bucket, path };
}

/** The object path of another guardian's photo, for a sitter looking after their plants. */
export function sitterPhotoPath(url: string | null | undefined, ownerId: string): string | null {
  const ref = storageRefFromUrl(url, ownerId);
  return ref?.bucket === "plant-images" ? ref.path : null;
}
