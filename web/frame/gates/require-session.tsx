import type { ReactNode } from "react";
import { Navigate, useLocation } from "react-router";
import { accessHrefFor } from "@features/auth/post-auth-destination";
import { useAuth } from "@features/auth/use-auth";
import { BrandLoader } from "@frame/chrome/brand-loader";

/** For screens that check the session themselves: the return address keeps the path only. */
export function RequireSession({ children }: { children: ReactNode }) {
  const { status } = useAuth();
  const { pathname } = useLocation();
  if (status === "loading") return <BrandLoader />;
  if (status === "anonymous") return <Navigate to={accessHrefFor(pathname)} replace />;
  return children;
}
