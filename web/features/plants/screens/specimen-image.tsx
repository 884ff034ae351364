import { Leaf } from "lucide-react";
import { useSyncExternalStore } from "react";
import { useSignedImageStore } from "@core/data/signed-image-store-provider";

const NOTHING = () => () => undefined;

interface SpecimenImageProps {
  url: string | null;
  /** Empty for a picture whose meaning the text beside it already gives. */
  alt: string;
  className?: string;
}

/** A plant photo through its signed address, with a leaf until (or unless) there is one. */
export function SpecimenImage({ url, alt, className }: SpecimenImageProps) {
  const store = useSignedImageStore();
  const snapshot = useSyncExternalStore(
    url ? (listener) => store.subscribe(url, listener) : NOTHING,
    () => (url ? store.get(url) : null),
  );
  const classes = `specimen-image${className ? ` ${className}` : ""}`;
  if (snapshot?.uri) return <img className={classes} src={snapshot.uri} alt={alt} />;
  return (
    <span
      className={`${classes} specimen-image--empty`}
      role={alt ? "img" : undefined}
      aria-label={alt || undefined}
    >
      <Leaf aria-hidden="true" />
    </span>
  );
}
