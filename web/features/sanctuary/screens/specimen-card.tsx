import { memo, type CSSProperties } from "react";
import { Link } from "react-router";
import { SpecimenImage } from "@features/plants";
import type { ViewMode } from "../model/constants";
import type { SanctuaryLabels } from "../model/labels";
import type { PresentedSpecimen } from "../model/present-specimen";

/** How the three readings share a card's width: health, moisture, watered. */
export const SPECIMEN_READING_WEIGHTS = [1, 1.07, 0.92] as const;

interface ReadingProps {
  label: string;
  value: string;
  note: string;
  weight: number;
  tone?: string | null;
  noteTone?: string | null;
  fill?: number;
}

function Reading({ label, value, note, weight, tone, noteTone, fill }: ReadingProps) {
  return (
    <span className="specimen-reading" style={{ flexGrow: weight }}>
      <span className="specimen-reading__label">{label}</span>
      <span className={`specimen-reading__value${tone ? ` tone-${tone}` : ""}`}>{value}</span>
      {fill !== undefined && (
        <span className="specimen-reading__gauge">
          <span className={`tone-bg-${tone ?? "muted"}`} style={{ width: `${fill}%` }} />
        </span>
      )}
      <span className={`specimen-reading__note${noteTone ? ` tone-${noteTone}` : ""}`}>{note}</span>
    </span>
  );
}

interface SpecimenCardProps {
  presented: PresentedSpecimen;
  layout: ViewMode;
  labels: SanctuaryLabels;
}

/** One plant of the collection as a tile or a row; the whole of it opens the plant's page. */
export const SpecimenCard = memo(function SpecimenCard({
  presented,
  layout,
  labels,
}: SpecimenCardProps) {
  const { card } = presented;
  const { health, moisture, watered } = card.readings;
  const [healthWeight, moistureWeight, wateredWeight] = SPECIMEN_READING_WEIGHTS;
  const backdrop: CSSProperties = {
    background: `linear-gradient(135deg, ${presented.photoGradient.join(", ")})`,
  };
  return (
    <li className={`specimen-card-item specimen-card-item--${layout}`}>
      <div className={`specimen-card specimen-card--${layout}`}>
        <span className="specimen-card__photo" style={backdrop}>
          <SpecimenImage url={presented.imageUrl} alt="" />
        </span>
        <span className="specimen-card__body">
          <span className="specimen-card__top" aria-hidden="true">
            <span className={`specimen-card__status status-${presented.status}`}>
              <span className="specimen-card__dot" />
              {labels.specimen.status[presented.status]}
            </span>
            {presented.flag && (
              <span className={`specimen-card__flag tone-${presented.flag.tone}`}>
                {presented.flag.label}
              </span>
            )}
          </span>
          {/* The name is the link and covers the card; it is read out as the whole card in words. */}
          <Link
            className="specimen-card__link"
            to={`/specimen/${encodeURIComponent(presented.id)}`}
            aria-label={card.a11y}
          >
            <span className="specimen-card__name">{presented.name}</span>
          </Link>
          <span
            aria-hidden="true"
            className={`specimen-card__subtitle${card.subtitleItalic ? " specimen-card__subtitle--italic" : ""}`}
          >
            {card.subtitle}
          </span>
          <span className="specimen-card__readings" aria-hidden="true">
            <Reading
              label={labels.health.label}
              value={health.value}
              note={health.note}
              tone={health.tone}
              noteTone={health.noteTone}
              fill={health.fill}
              weight={healthWeight}
            />
            <Reading
              label={labels.card.moisture}
              value={moisture.value}
              note={moisture.note}
              tone={moisture.dry ? "warning" : null}
              weight={moistureWeight}
            />
            <Reading
              label={labels.card.watered}
              value={watered.value}
              note={watered.note}
              noteTone={watered.due ? "warning" : null}
              weight={wateredWeight}
            />
          </span>
        </span>
      </div>
    </li>
  );
});
