import { requireAccessToken } from "@core/data/current-session";
import { postFunction, replyBody } from "@core/data/function-post";

const PRODUCT_NAME = "Fernholt";

/** Asks the backend for the account's archive; fails with the backend's own words when it has them. */
export async function fetchDataExportArchive(
  accessToken: string,
  fetcher: typeof fetch = fetch,
): Promise<Blob> {
  const reply = await postFunction("export-data", accessToken, {}, fetcher);
  if (!reply.ok) {
    const { error } = await replyBody(reply);
    throw new Error(typeof error === "string" ? error : `export-data ${reply.status}`);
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
  const archive = await fetchDataExportArchive(await requireAccessToken());
  saveArchive(archive, archiveFileName(PRODUCT_NAME, new Date()));
}
