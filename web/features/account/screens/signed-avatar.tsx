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
  return (
    <span className={large ? "avatar avatar--large" : "avatar"} aria-hidden="true">
      {snapshot?.uri ? <img src={snapshot.uri} alt="" /> : initialsOf(name)}
    </span>
  );
}
