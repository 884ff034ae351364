import { Archive, Pencil } from "lucide-react";
import type { Specimen } from "../model/specimen";
import { SpecimenImage } from "./specimen-image";
import { useSpecimensText } from "./use-specimens-text";

interface SpecimenHeaderProps {
  specimen: Specimen;
  name: string;
  titleId: string;
  readOnly: boolean;
  onEdit(): void;
  onArchive(): void;
}

export function SpecimenHeader({
  specimen,
  name,
  titleId,
  readOnly,
  onEdit,
  onArchive,
}: SpecimenHeaderProps) {
  const { text } = useSpecimensText();
  return (
    <header className="specimen-header">
      <SpecimenImage
        url={specimen.image_url}
        alt={specimen.image_url ? text("photos.cover", { name }) : text("photos.noCover")}
        className="specimen-header__cover"
      />
      <div className="specimen-header__text">
        <h1 id={titleId}>{name}</h1>
        <p className={specimen.species ? "specimen-header__species" : "specimen-header__unset"}>
          {specimen.species ?? text("page.speciesUnset")}
        </p>
      </div>
      {!readOnly && (
        <div className="specimen-header__actions" role="group" aria-label={text("page.actions")}>
          <button type="button" className="button" onClick={onEdit}>
            <Pencil aria-hidden="true" />
            <span>{text("page.edit")}</span>
          </button>
          <button type="button" className="button" onClick={onArchive}>
            <Archive aria-hidden="true" />
            <span>{text("page.archive")}</span>
          </button>
        </div>
      )}
    </header>
  );
}
