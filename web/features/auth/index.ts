// What other features may use of sign-in and the session.
import { lazy } from "react";

export { resendSignUpConfirmation, signOut } from "./auth-operations";
export { completeDesktopOAuth } from "./oauth-callback";
export { LANDING_HREF } from "./post-auth-destination";
export { afterSignIn } from "./recovery-session";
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
