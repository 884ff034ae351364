import { useState } from "react";
import { Link } from "react-router";
import { FORMATTER_ACQUIRED_LONG, parseDate } from "@core/i18n/dates";
import {
  archiveCountdown,
  ArchiveExits,
  DeleteSpecimenDialog,
  SpecimenImage,
  specimenDisplayName,
  useArchivedSpecimens,
  useSpecimensText,
  type Specimen,
} from "@features/plants";
import { LoadLine } from "./settings-ui";
import { useAccountText } from "./use-account-text";

interface Named {
  id: string;
  name: string;
}

function ArchivedCard({
  specimen,
  name,
  onDelete,
}: {
  specimen: Specimen;
  name: string;
  onDelete(named: Named): void;
}) {
  const { text, words } = useSpecimensText();
  const archivedOn = parseDate(specimen.archived_at);

  return (
    <li className="archived-card">
      <SpecimenImage url={specimen.image_url} alt="" className="archived-card__photo" />
      <div className="archived-card__text">
        <Link className="archived-card__name" to={`/specimen/${encodeURIComponent(specimen.id)}`}>
          {name}
        </Link>
        <span className="settings-hint">
          {archivedOn &&
            `${text("archived.listed", { date: FORMATTER_ACQUIRED_LONG.format(archivedOn) })} · `}
          {archiveCountdown(specimen.archived_at, Date.now(), words.archive)}
        </span>
      </div>
      <div className="archived-card__actions">
        <ArchiveExits
          specimen={{ id: specimen.id, name }}
          onDelete={() => onDelete({ id: specimen.id, name })}
          emphasis="row"
        />
      </div>
    </li>
  );
}

/** The archived plants, the latest archived first, each with the days it has left. */
export function ArchiveSection() {
  const text = useAccountText();
  const specimensText = useSpecimensText().text;
  const archived = useArchivedSpecimens();
  const [deleting, setDeleting] = useState<Named | null>(null);
  const list = archived.data;

  return (
    <div className="settings-section">
      <LoadLine
        loading={archived.isPending}
        failed={archived.isError && !list}
        loadingText={text("archive.loading")}
        failedText={text("archive.loadFailed")}
        onRetry={() => void archived.refetch()}
      />
      {list && list.length === 0 && <p className="settings-empty">{text("archive.empty")}</p>}
      {list && list.length > 0 && (
        <ul className="archived-list">
          {list.map((specimen) => (
            <ArchivedCard
              key={specimen.id}
              specimen={specimen}
              name={specimenDisplayName(specimen, specimensText("page.fallbackName"))}
              onDelete={setDeleting}
            />
          ))}
        </ul>
      )}
      {deleting && <DeleteSpecimenDialog specimen={deleting} onClosed={() => setDeleting(null)} />}
    </div>
  );
}
