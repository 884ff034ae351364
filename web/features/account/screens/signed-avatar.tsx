import { useSyncExternalStore } from "react";
import { useSignedImageStore } from "@core/data/signed-image-store-provider";
import { initialsOf } from "../guardian-name";

const NOTHING = () => () => undefined;

/** The avatar photo through its signed address, with the initials until (or unless) there is one. */
export function SignedAvatar({
  url,
  name,
  large = true,
}: {
  url: string | null;
  name: string;
  /** The profile's own size; the sidebar shows it small. */
  large?: boolean;
}) {
  const store = useSignedImageStore();
  const snapshot = useSyncExternalStore(
    url ? (listener) => store.subscribe(url, listener) : NOTHING,
    () => (url ? store.get(url) : null),
  );
  // The initials are drawn by the style sheet, not written as text: the entry that holds the
  // avatar is named by the full name, and text it does not speak would read as a mismatch.
  return (
    <span
      className={large ? "avatar avatar--large" : "avatar"}
      aria-hidden="true"
      data-initials={snapshot?.uri ? undefined : initialsOf(name)}
    >
      {snapshot?.uri && <img src={snapshot.uri} alt="" />}
    </span>
  );
}
