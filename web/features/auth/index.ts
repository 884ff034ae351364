// What other features may use of sign-in and the session.
import { lazy } from "react";

export { resendSignUpConfirmation, signOut } from "./auth-operations";
export { completeDesktopOAuth } from "./oauth-callback";
export { LANDING_HREF } from "./post-auth-destination";
export { UPDATE_PASSWORD_HREF } from "./confirm-params";
export { TERMS_VERSION } from "./sign-up-metadata";
export { useAuth, type AuthState, type SessionStatus } from "./use-auth";

/**
 * Loaded on first use: the entry reaches this module through `useAuth`, and the dialog
 * with its styles has no place there.
 */
export const RotatePasswordDialog = lazy(() =>
  import("./screens/rotate-password-dialog").then((module) => ({
    default: module.RotatePasswordDialog,
  })),
);
