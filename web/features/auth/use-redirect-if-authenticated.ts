import { useEffect } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { NEXT_PARAM, resolvePostAuthDestination } from "./post-auth-destination";
import { afterSignIn } from "./recovery-session";
import { useAuth, type AuthState } from "./use-auth";

/** The signed-out screens step aside as soon as a session exists. */
export function useRedirectIfAuthenticated(fallback: string): AuthState {
  const auth = useAuth();
  const navigate = useNavigate();
  const [query] = useSearchParams();
  const next = query.get(NEXT_PARAM);
  useEffect(() => {
    if (auth.status !== "authenticated") return;
    void navigate(afterSignIn(resolvePostAuthDestination(next, fallback)), { replace: true });
  }, [auth.status, next, fallback, navigate]);
  return auth;
}
