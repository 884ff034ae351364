import { useSyncExternalStore } from "react";
import { useSignedImageStore } from "@core/data/signed-image-store-provider";
import { initialsOf } from "../guardian-name";

const NOTHING = () => () => undefined;

/** The avatar photo through its signed address, with the initials until (or unless) there is one. */
export function SignedAvatar({ url, name }: { url: string | null; name: string }) {
  const store = useSignedImageStore();
  const snapshot = useSyncExternalStore(
    url ? (listener) => store.subscribe(url, listener) : NOTHING,
    () => (url ? store.get(url) : null),
  );
  return (
    <span className="avatar avatar--large" aria-hidden="true">
      {snapshot?.uri ? <img src={snapshot.uri} alt="" /> : initialsOf(name)}
    </span>
  );
}
