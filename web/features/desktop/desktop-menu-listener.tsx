import { useLocation, useNavigate } from "react-router";
import { rememberFeedbackSource } from "@features/account";
import { desktopMenuChoice } from "./menu-routes";
import { checkForUpdates } from "./update-store";
import { useShellEvent } from "./use-shell-event";

/** Turns the shell's menu choices into navigation and the manual release check. */
export function DesktopMenuListener(): null {
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const current = `${pathname}${search}`;

  useShellEvent("menu", (payload) => {
    const choice = desktopMenuChoice(payload);
    if (choice?.kind === "navigate") {
      if (choice.feedback) rememberFeedbackSource(current);
      void navigate(choice.route);
    } else if (choice?.kind === "check-updates") {
      void checkForUpdates({ manual: true });
    }
  });
  return null;
}
