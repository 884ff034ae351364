import { Link } from "react-router";
import { SpecimenImage, specimenDisplayName, type Specimen } from "@features/plants";
import type { DormantRow } from "./care-view";
import type { CareScreenTexts } from "./use-care-screen-text";

function SpecimenLine({
  specimen,
  detail,
  fallbackName,
}: {
  specimen: Specimen;
  detail: string;
  fallbackName: string;
}) {
  return (
    <Link className="care-row__open" to={`/specimen/${encodeURIComponent(specimen.id)}`}>
      <SpecimenImage url={specimen.image_url} alt="" className="care-row__photo" />
      <span className="care-row__text">
        <span className="care-row__label">{specimenDisplayName(specimen, fallbackName)}</span>
        <span className="care-row__meta">{detail}</span>
      </span>
    </Link>
  );
}

interface CareRepotGroupProps {
  specimens: readonly Specimen[];
  onRepotPress: (specimen: Specimen) => void;
  fallbackName: string;
  texts: CareScreenTexts;
}

/** Plants whose roots have outgrown the pot, each with its way to log the repot. */
export function CareRepotGroup({
  specimens,
  onRepotPress,
  fallbackName,
  texts,
}: CareRepotGroupProps) {
  const { text } = texts;
  if (specimens.length === 0) return null;
  return (
    <section className="care-group">
      <h2 className="care-group__title">
        {text("groups.repotting")} <span className="care-group__count">{specimens.length}</span>
      </h2>
      <ul className="care-run__rows">
        {specimens.map((specimen) => (
          <li className="care-row" key={specimen.id}>
            <SpecimenLine
              specimen={specimen}
              detail={text("row.repotReason")}
              fallbackName={fallbackName}
            />
            <span className="care-row__actions">
              <button
                type="button"
                className="button care-row__action"
                aria-label={text("actions.actionFor", {
                  action: text("row.logRepot"),
                  name: specimenDisplayName(specimen, fallbackName),
                })}
                onClick={() => onRepotPress(specimen)}
              >
                {text("row.logRepot")}
              </button>
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** Plants resting this season, whose care the engine has slowed. */
export function CareDormantGroup({
  rows,
  fallbackName,
  texts,
}: {
  rows: readonly DormantRow[];
  fallbackName: string;
  texts: CareScreenTexts;
}) {
  const { text } = texts;
  if (rows.length === 0) return null;
  return (
    <section className="care-group">
      <h2 className="care-group__title">
        {text("groups.dormant")} <span className="care-group__count">{rows.length}</span>
      </h2>
      <ul className="care-run__rows">
        {rows.map(({ specimen, dormancy }) => (
          <li className="care-row" key={specimen.id}>
            <SpecimenLine
              specimen={specimen}
              detail={
                dormancy.resume
                  ? text("row.restingUntil", { season: text(`seasons.${dormancy.resume.season}`) })
                  : text("row.resting")
              }
              fallbackName={fallbackName}
            />
          </li>
        ))}
      </ul>
    </section>
  );
}
