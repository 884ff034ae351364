import { isLoadFailure } from "@core/data/load-failure";
import type { useProfile } from "../profile/use-profile";
import { LoadLine } from "./settings-ui";
import { useAccountText } from "./use-account-text";

/** What a section that needs the profile shows until it has it. */
export function ProfileLoadLine({
  profile,
  section,
}: {
  profile: ReturnType<typeof useProfile>;
  section: "profile" | "preferences";
}) {
  const text = useAccountText();
  return (
    <LoadLine
      loading
      failed={isLoadFailure(profile)}
      loadingText={text(`${section}.loading`)}
      failedText={text(`${section}.loadFailed`)}
      onRetry={() => void profile.refetch()}
    />
  );
}
