import { RequireSession } from "../frame/gates/require-session";
import { placeholderScreen } from "../frame/placeholder/placeholder-screen";

const OnboardingPlaceholder = placeholderScreen("sanctuary", "pages.onboarding");

export default function OnboardingScreen() {
  return (
    <RequireSession>
      <OnboardingPlaceholder />
    </RequireSession>
  );
}
