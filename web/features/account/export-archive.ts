import { SUPABASE_ANON_KEY, SUPABASE_URL } from "@core/config/settings";
import { loadSupabaseClient } from "@core/data/supabase-client";

const PRODUCT_NAME = "Fernholt";

/** Asks the backend for the account's archive; fails with the backend's own words when it has them. */
export async function fetchDataExportArchive(
  accessToken: string,
  fetcher: typeof fetch = fetch,
): Promise<Blob> {
  const reply = await fetcher(`${SUPABASE_URL}/functions/v1/export-data`, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      Authorization: `Bearer ${accessToken}`,
      apikey: SUPABASE_ANON_KEY,
    },
    body: "{}",
  });
  if (!reply.ok) {
    const detail = await reply
      .json()
      .then((body: { error?: unknown }) => (typeof body?.error === "string" ? body.error : null))
      .catch(() => null);
    throw new Error(detail ?? `export-data ${reply.status}`);
  }
  return reply.blob();
}

/** "fernholt-2026-03-05.zip": the product's name, then the UTC day. */
export function archiveFileName(productName: string, now: Date): string {
  const slug = productName.trim().toLowerCase().split(/\s+/).join("-");
  return `${slug}-${now.toISOString().slice(0, 10)}.zip`;
}

/** Hands the archive to the browser's download mechanism. */
export function saveArchive(archive: Blob, fileName: string): void {
  const address = URL.createObjectURL(archive);
  const link = document.createElement("a");
  link.href = address;
  link.download = fileName;
  link.rel = "noopener";
  document.body.append(link);
  link.click();
  link.remove();
  // Revoked on a later turn: the download has taken the blob by then.
  window.setTimeout(() => URL.revokeObjectURL(address), 0);
}

/** Asks for the signed-in account's archive and hands it to the browser to save. */
export async function exportArchive(): Promise<void> {
  const client = await loadSupabaseClient();
  const { data } = await client.auth.getSession();
  const token = data.session?.access_token;
  if (!token) throw new Error("Not authenticated");
  const archive = await fetchDataExportArchive(token);
  saveArchive(archive, archiveFileName(PRODUCT_NAME, new Date()));
}
