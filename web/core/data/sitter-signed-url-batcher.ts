import type { LoadBackendClient } from "./backend-client";
import type { SignedUrlBatcher } from "./signed-url-batcher";
import { SIGNED_URL_TTL_SECONDS, sitterPhotoPath } from "./signed-urls";
import { createSigningBatch, type SignChunk } from "./signing-batch";

const signObjects: SignChunk = async (client, paths) => {
  const { data, error } = await client.storage
    .from("plant-images")
    .createSignedUrls(paths, SIGNED_URL_TTL_SECONDS);
  if (error) throw error;
  const answer = new Map<string, string>();
  for (const row of data ?? []) {
    if (!row.error && row.signedUrl && row.path) {
      answer.set(row.path.replace(/^\/+/, ""), row.signedUrl);
    }
  }
  return answer;
};

/**
 * Signs another guardian's photos for a sitter: only objects in that
 * guardian's folder are asked for, and each object once however many
 * addresses name it.
 */
export function createSitterSignedUrlBatcher(
  loadClient: LoadBackendClient,
  ownerId: string,
): SignedUrlBatcher {
  const batch = createSigningBatch(loadClient, signObjects);
  return {
    requestSignedUrl(url) {
      const path = sitterPhotoPath(url, ownerId);
      return path === null ? Promise.resolve(null) : batch.request(path);
    },
  };
}
