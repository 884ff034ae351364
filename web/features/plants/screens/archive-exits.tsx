import { useRestoreWithNotice } from "./use-restore-with-notice";
import { useSpecimensText } from "./use-specimens-text";

interface ArchiveExitsProps {
  specimen: { id: string; name: string };
  onDelete(): void;
  /** The banner leads with them; a row of the archive list keeps them quiet. */
  emphasis: "banner" | "row";
}

/** The two ways out of the archive: back into the collection, or gone for good now. */
export function ArchiveExits({ specimen, onDelete, emphasis }: ArchiveExitsProps) {
  const { text } = useSpecimensText();
  const { restore, pending } = useRestoreWithNotice();
  const banner = emphasis === "banner";
  return (
    <>
      <button
        type="button"
        className={banner ? "button button--primary" : "button"}
        disabled={pending}
        onClick={() => void restore(specimen)}
      >
        {pending ? text("archived.restoring") : text("archived.restore")}
      </button>
      <button
        type="button"
        className={banner ? "button button--destructive" : "button"}
        disabled={pending}
        onClick={onDelete}
      >
        {text("archived.deleteNow")}
      </button>
    </>
  );
}
