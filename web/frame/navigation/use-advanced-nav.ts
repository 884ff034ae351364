import { useProfile } from "@features/account/profile/use-profile";
import { densityForTier } from "@features/onboarding/tiers";

/** Whether the sidebar shows the care group's sub-pages: the interface tier decides. */
export function useAdvancedNav(): boolean {
  const { data: profile } = useProfile();
  return densityForTier(profile?.interfaceTier).advancedNav;
}
