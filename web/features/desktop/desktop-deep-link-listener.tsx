import { useNavigate } from "react-router";
import { afterSignIn, completeDesktopOAuth, LANDING_HREF } from "@features/auth";
import { deepLinkToPath, isDesktopAuthCallback } from "./deep-link-to-path";
import { useShellEvent } from "./use-shell-event";

/** Opens the screens that deep links name and finishes the desktop sign-in's return. */
export function DesktopDeepLinkListener(): null {
  const navigate = useNavigate();

  useShellEvent("deep-link", (payload) => {
    if (typeof payload !== "string") return;
    if (isDesktopAuthCallback(payload)) {
      completeDesktopOAuth(payload).then(
        () => navigate(afterSignIn(LANDING_HREF), { replace: true }),
        () => navigate("/access", { replace: true }),
      );
      return;
    }
    const route = deepLinkToPath(payload);
    if (route !== null) void navigate(route);
  });
  return null;
}
