import type { User } from "@supabase/supabase-js";
import { guardianName } from "../guardian-name";
import type { Profile } from "../profile/profile";
import { SignedAvatar } from "./signed-avatar";

export function HubIdentity({
  user,
  profile,
  onOpen,
}: {
  user: User | null;
  profile: Profile | undefined;
  onOpen(): void;
}) {
  const name = guardianName({
    displayName: profile?.displayName,
    email: user?.email,
    metadata: user?.user_metadata,
  });
  return (
    <button type="button" className="hub-identity" onClick={onOpen}>
      <SignedAvatar url={profile?.avatarUrl ?? null} name={name} />
      <span className="hub-identity__text">
        <span className="hub-identity__name">{name}</span>
        {user?.email && <span className="settings-hint">{user.email}</span>}
      </span>
    </button>
  );
}
