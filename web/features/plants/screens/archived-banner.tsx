import { archiveCountdown } from "../model/archive";
import type { Specimen } from "../model/specimen";
import { useRestoreWithNotice } from "./use-restore-with-notice";
import { useSpecimensText } from "./use-specimens-text";

interface ArchivedBannerProps {
  specimen: Pick<Specimen, "id" | "archived_at">;
  name: string;
  onDelete(): void;
}

/** What an archived plant's page says first: when it goes, and the two ways out of the archive. */
export function ArchivedBanner({ specimen, name, onDelete }: ArchivedBannerProps) {
  const { text, words } = useSpecimensText();
  const { restore, pending } = useRestoreWithNotice();

  return (
    <section className="archived-banner" aria-labelledby="archived-banner-title">
      <div className="archived-banner__text">
        <h2 id="archived-banner-title">{text("archived.title")}</h2>
        <p>{text("archived.body")}</p>
        <p className="archived-banner__countdown">
          {archiveCountdown(specimen.archived_at, Date.now(), words.archive)}
        </p>
      </div>
      <div className="archived-banner__actions">
        <button
          type="button"
          className="button button--primary"
          disabled={pending}
          onClick={() => void restore({ id: specimen.id, name })}
        >
          {pending ? text("archived.restoring") : text("archived.restore")}
        </button>
        <button
          type="button"
          className="button button--destructive"
          disabled={pending}
          onClick={onDelete}
        >
          {text("archived.deleteNow")}
        </button>
      </div>
    </section>
  );
}
