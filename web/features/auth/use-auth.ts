import type { Session, User } from "@supabase/supabase-js";
import { createContext, useContext } from "react";
import type { AuthOperations } from "./auth-operations";
import type { SessionStatus } from "./session-read";

export type { SessionStatus };

export interface AuthState extends AuthOperations {
  session: Session | null;
  user: User | null;
  status: SessionStatus;
  /** The last session read could not reach the backend. */
  unreachable: boolean;
  retry(): void;
}

export const AuthContext = createContext<AuthState | null>(null);

/** The session as the root layout's AuthProvider follows it. */
export function useAuth(): AuthState {
  const auth = useContext(AuthContext);
  if (!auth) throw new Error("useAuth() is used outside the AuthProvider of the root layout");
  return auth;
}
