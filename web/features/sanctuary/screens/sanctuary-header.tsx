import type { SanctuaryHeader as HeaderView } from "../model/header";
import type { SanctuaryLabels } from "../model/labels";

const RADIUS = 26;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

function VitalityRing({
  value,
  tone,
  labels,
}: {
  value: number | null;
  tone: string;
  labels: SanctuaryLabels;
}) {
  const spoken = value === null ? labels.header.ringNone : `${labels.header.ring} ${value}`;
  const filled = ((value ?? 0) / 100) * CIRCUMFERENCE;
  return (
    <figure className="vitality-ring" role="img" aria-label={spoken}>
      <svg viewBox="0 0 64 64" aria-hidden="true">
        <circle className="vitality-ring__track" cx="32" cy="32" r={RADIUS} />
        <circle
          className={`vitality-ring__fill tone-stroke-${tone}`}
          cx="32"
          cy="32"
          r={RADIUS}
          strokeDasharray={`${filled} ${CIRCUMFERENCE}`}
        />
      </svg>
      <span className="vitality-ring__value" aria-hidden="true">
        {value ?? "—"}
      </span>
      <figcaption className={`vitality-ring__caption tone-${tone}`} aria-hidden="true">
        {labels.header.ring}
      </figcaption>
    </figure>
  );
}

/** The collection's greeting, its count and how it is doing on average. */
export function SanctuaryHeader({
  header,
  labels,
}: {
  header: HeaderView;
  labels: SanctuaryLabels;
}) {
  return (
    <header className="sanctuary-header">
      <div className="sanctuary-header__text">
        <p className="sanctuary-header__eyebrow">{header.eyebrow}</p>
        <h1 id="sanctuary-title">{header.headline}</h1>
        <p className="sanctuary-header__subtitle">{header.subtitle}</p>
      </div>
      <VitalityRing value={header.ring} tone={header.ringTone} labels={labels} />
    </header>
  );
}
