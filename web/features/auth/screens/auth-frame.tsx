import type { ReactNode } from "react";
import "./auth-screens.css";

/** The plain frame the sign-in screens stand in. */
export function AuthFrame({ children }: { children: ReactNode }) {
  return (
    <main id="main-content" className="auth-screen">
      <div className="auth-card">{children}</div>
    </main>
  );
}
