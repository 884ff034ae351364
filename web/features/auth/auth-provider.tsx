import type { ReactNode } from "react";
import { AuthContext } from "./use-auth";
import { useSessionSubscription } from "./use-session-subscription";

/** Holds the session for the whole page; every `useAuth()` reads it from here. */
export function AuthProvider({ children }: { children: ReactNode }) {
  const auth = useSessionSubscription();
  return <AuthContext.Provider value={auth}>{children}</AuthContext.Provider>;
}
