import { useAuth } from "../../auth/use-auth";
import { isLoadFailure } from "../../data/load-failure";
import { useProfile } from "../use-profile";
import { AppearanceGroup, DeviceGroup, DisplayGroup } from "./display-groups";
import { ProfileIdentity } from "./profile-identity";
import { LoadLine } from "./settings-ui";
import { SignInGroup } from "./sign-in-group";
import { useAccountText } from "./use-account-text";

export function ProfileSection() {
  const text = useAccountText();
  const { user } = useAuth();
  const profile = useProfile();
  if (!profile.data)
    return (
      <LoadLine
        loading
        failed={isLoadFailure(profile)}
        loadingText={text("profile.loading")}
        failedText={text("profile.loadFailed")}
        onRetry={() => void profile.refetch()}
      />
    );
  return (
    <div className="settings-section">
      <ProfileIdentity profile={profile.data} user={user} />
      <SignInGroup user={user} />
      <AppearanceGroup />
      <DisplayGroup profile={profile.data} />
      <DeviceGroup />
    </div>
  );
}
