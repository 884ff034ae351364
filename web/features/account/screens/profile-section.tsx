import { useAuth } from "@features/auth";
import { useProfile } from "../profile/use-profile";
import { ProfileLoadLine } from "./profile-load-line";
import { AppearanceGroup, DeviceGroup, DisplayGroup } from "./display-groups";
import { ProfileIdentity } from "./profile-identity";
import { SignInGroup } from "./sign-in-group";

export function ProfileSection() {
  const { user } = useAuth();
  const profile = useProfile();
  if (!profile.data) return <ProfileLoadLine profile={profile} section="profile" />;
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
