import { DESKTOP_OAUTH_RETURN_URL } from "@core/config/settings";

export const CONFIRM_PATH = "/auth/confirm";
export const UPDATE_PASSWORD_HREF = "/update-password";

export type ConfirmType = "email" | "signup" | "recovery";

export type ConfirmParams =
  | {
      valid: true;
      tokenHash: string;
      type: ConfirmType;
      /** The account was started in the desktop app, which should end up signed in. */
      forDesktop: boolean;
    }
  | { valid: false };

const TOKEN_HASH = /^[A-Za-z0-9_-]{16,256}$/;
const TYPES: readonly string[] = ["email", "signup", "recovery"];

/** Reads a confirmation link's query; anything off-shape makes the whole link invalid. */
export function parseConfirmParams(query: URLSearchParams): ConfirmParams {
  const tokenHash = query.get("token_hash")?.trim() ?? "";
  const type = query.get("type")?.trim() || "email";
  if (!TOKEN_HASH.test(tokenHash) || !TYPES.includes(type)) return { valid: false };
  const forDesktop = query.get("redirect_to") === DESKTOP_OAUTH_RETURN_URL;
  return { valid: true, tokenHash, type: type as ConfirmType, forDesktop };
}

export function destinationAfterConfirm(type: ConfirmType): string {
  return type === "recovery" ? UPDATE_PASSWORD_HREF : "/sanctuary";
}
