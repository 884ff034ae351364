import { useCallback, useRef, useState } from "react";
import { useSearchParams } from "react-router";
import { authErrorKey, isCancelledAuth } from "./auth-errors";
import { signInWithApple, signInWithGoogle } from "./auth-operations";
import { rememberOAuthReturn } from "./oauth-return";
import {
  forgetSignUpIntent,
  rememberSignUpIntent,
  type OAuthProvider,
} from "./oauth-signup-intent";
import { NEXT_PARAM } from "./post-auth-destination";

const START: Readonly<Record<OAuthProvider, () => Promise<void>>> = {
  google: signInWithGoogle,
  apple: signInWithApple,
};

/** Google or Apple sign-in from the sign-in and sign-up screens; the error is an `auth` text key. */
export function useProviderSignIn(marketingEmail = false) {
  const [query] = useSearchParams();
  const [errorKey, setErrorKey] = useState<string | null>(null);
  const [pending, setPending] = useState<OAuthProvider | null>(null);
  const busy = useRef(false);
  const next = query.get(NEXT_PARAM);

  const start = useCallback(
    async (provider: OAuthProvider) => {
      if (busy.current) return;
      busy.current = true;
      setPending(provider);
      setErrorKey(null);
      rememberOAuthReturn(next);
      rememberSignUpIntent(provider, marketingEmail);
      try {
        await START[provider]();
      } catch (failure) {
        forgetSignUpIntent();
        if (!isCancelledAuth(failure)) {
          setErrorKey(
            authErrorKey(failure) === "error_network"
              ? "errors.error_network"
              : "errors.error_unknown",
          );
        }
      } finally {
        busy.current = false;
        setPending(null);
      }
    },
    [next, marketingEmail],
  );

  return { start, errorKey, pending };
}
