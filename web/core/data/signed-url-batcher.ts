import type { LoadBackendClient } from "./backend-client";
import { createSigningBatch, type SignChunk } from "./signing-batch";

export interface SignedUrlBatcher {
  /** The signed address of a stored photo address, or null when the backend signed none. */
  requestSignedUrl(url: string): Promise<string | null>;
}

const signWithFunction: SignChunk = async (client, urls) => {
  const { data, error } = await client.functions.invoke("sign-image-urls", { body: { urls } });
  if (error) throw error;
  const signed = (data as { signed?: unknown } | null)?.signed;
  const answer = new Map<string, string>();
  if (typeof signed === "object" && signed !== null) {
    for (const [url, address] of Object.entries(signed)) {
      if (typeof address === "string" && address !== "") answer.set(url, address);
    }
  }
  return answer;
};

/** Signs the signed-in user's photos through the backend's signing function. */
export function createSignedUrlBatcher(loadClient: LoadBackendClient): SignedUrlBatcher {
  const batch = createSigningBatch(loadClient, signWithFunction);
  return { requestSignedUrl: (url) => batch.request(url) };
}
