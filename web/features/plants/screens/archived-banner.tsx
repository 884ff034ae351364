import { archiveCountdown } from "../model/archive";
import type { Specimen } from "../model/specimen";
import { ArchiveExits } from "./archive-exits";
import { useSpecimensText } from "./use-specimens-text";

interface ArchivedBannerProps {
  specimen: Pick<Specimen, "id" | "archived_at">;
  name: string;
  onDelete(): void;
}

/** What an archived plant's page says first: when it goes, and the two ways out of the archive. */
export function ArchivedBanner({ specimen, name, onDelete }: ArchivedBannerProps) {
  const { text, words } = useSpecimensText();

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
        <ArchiveExits specimen={{ id: specimen.id, name }} onDelete={onDelete} emphasis="banner" />
      </div>
    </section>
  );
}
