import { useState } from "react";
import { useNavigate } from "react-router";
import type { Specimen } from "../model/specimen";
import { ArchivedBanner } from "./archived-banner";
import {
  ArchiveSpecimenDialog,
  type ArchiveDialogOutcome,
} from "./dialogs/archive-specimen-dialog";
import { DeleteSpecimenDialog } from "./dialogs/delete-specimen-dialog";
import { EditSpecimenDialog } from "./dialogs/edit-specimen-dialog";
import { SpecimenHeader } from "./specimen-header";
import { SpecimenLightCard } from "./specimen-light-card";
import { specimenDisplayName } from "./specimen-name";
import { SpecimenPhotos } from "./specimen-photos";
import { SpecimenPlacement } from "./specimen-placement";
import { specimenSections } from "./specimen-sections";
import { useArchiveWithUndo } from "./use-archive-with-undo";
import { useSpecimensText } from "./use-specimens-text";

type OpenDialog = "edit" | "archive" | "delete" | null;

const COLLECTION = "/sanctuary";

/** The record of one plant, section by section; an archived one is read-only. */
export function SpecimenRecord({ specimen }: { specimen: Specimen }) {
  const { text } = useSpecimensText();
  const navigate = useNavigate();
  const archiveWithUndo = useArchiveWithUndo();
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const archived = specimen.archived_at !== null;
  const named = { id: specimen.id, name: specimenDisplayName(specimen, text("page.fallbackName")) };
  const leave = () => void navigate(COLLECTION, { replace: true });

  function archiveClosed(outcome: ArchiveDialogOutcome | null) {
    setDialog(null);
    if (outcome === "archive") void archiveWithUndo(named, leave);
    if (outcome === "deleted") leave();
  }

  return (
    <article className="specimen-page" aria-labelledby="specimen-title">
      {archived && (
        <ArchivedBanner
          specimen={specimen}
          name={named.name}
          onDelete={() => setDialog("delete")}
        />
      )}
      <SpecimenHeader
        specimen={specimen}
        name={named.name}
        titleId="specimen-title"
        readOnly={archived}
        onEdit={() => setDialog("edit")}
        onArchive={() => setDialog("archive")}
      />
      <div className="specimen-page__sections">
        <SpecimenPhotos specimen={specimen} readOnly={archived} />
        <SpecimenPlacement specimen={specimen} />
        <SpecimenLightCard specimen={specimen} />
        {specimenSections().map((Section, index) => (
          <Section key={index} specimen={specimen} />
        ))}
      </div>
      {dialog === "edit" && (
        <EditSpecimenDialog specimen={specimen} onClosed={() => setDialog(null)} />
      )}
      {dialog === "archive" && <ArchiveSpecimenDialog specimen={named} onClosed={archiveClosed} />}
      {dialog === "delete" && (
        <DeleteSpecimenDialog
          specimen={named}
          onClosed={(deleted) => {
            setDialog(null);
            if (deleted) leave();
          }}
        />
      )}
    </article>
  );
}
