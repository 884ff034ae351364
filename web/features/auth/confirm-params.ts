export const CONFIRM_PATH = "/auth/confirm";

export type ConfirmType = "email" | "signup" | "recovery";

export type ConfirmParams =
  { valid: true; tokenHash: string; type: ConfirmType } | { valid: false };

const TOKEN_HASH = /^[A-Za-z0-9_-]{16,256}$/;
const TYPES: readonly string[] = ["email", "signup", "recovery"];

/** Reads a confirmation link's query; anything off-shape makes the whole link invalid. */
export function parseConfirmParams(query: URLSearchParams): ConfirmParams {
  const tokenHash = query.get("token_hash")?.trim() ?? "";
  const type = query.get("type")?.trim() || "email";
  if (!TOKEN_HASH.test(tokenHash) || !TYPES.includes(type)) return { valid: false };
  return { valid: true, tokenHash, type: type as ConfirmType };
}

export function destinationAfterConfirm(type: ConfirmType): string {
  return type === "recovery" ? "/update-password" : "/sanctuary";
}
