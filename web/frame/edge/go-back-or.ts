import { useCallback } from "react";
import { useLocation, useNavigate } from "react-router";

/** Where the page goes when there is nothing to go back to. */
export function homeHrefFor(platform: "web"): string {
  return platform === "web" ? "/sanctuary" : "/";
}

/** Goes back when this visit has history, else replaces the address with `fallback`. */
export function useGoBackOr(fallback: string): () => void {
  const navigate = useNavigate();
  // The router gives the first entry of a visit the key "default".
  const hasHistory = useLocation().key !== "default";
  return useCallback(() => {
    if (hasHistory) void navigate(-1);
    else void navigate(fallback, { replace: true });
  }, [hasHistory, navigate, fallback]);
}

export function useTryAgain(): () => void {
  return useGoBackOr(homeHrefFor("web"));
}
