import { RequireSession } from "@frame/gates/require-session";
import { placeholderScreen } from "@frame/placeholder/placeholder-screen";

const SignalsPlaceholder = placeholderScreen("sanctuary", "pages.notifications");

export default function NotificationsScreen() {
  return (
    <RequireSession>
      <SignalsPlaceholder />
    </RequireSession>
  );
}
