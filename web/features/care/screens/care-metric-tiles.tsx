import { CARE_ACTIONS, type CareAction } from "../engine/actions";
import type { CareScreenText } from "./use-care-screen-text";
import { overdueNote, type ActionCount } from "./tiles";

export interface CareTileFigures {
  dueToday: number;
  overdue: number;
  overdueBreakdown: readonly ActionCount[];
  /** Null when the tier's horizon stops at today. */
  thisWeek: number | null;
  doneToday: number;
}

const wordsOf = (text: CareScreenText, group: string) =>
  Object.fromEntries(CARE_ACTIONS.map((action) => [action, text(`${group}.${action}`)])) as Record<
    CareAction,
    string
  >;

function Tile({
  label,
  value,
  note,
  tone,
}: {
  label: string;
  value: number;
  note?: string;
  tone?: "warning" | "destructive";
}) {
  return (
    <li className={`care-tile${tone ? ` care-tile--${tone}` : ""}`}>
      <span className="care-tile__label">{label}</span>
      <span className="care-tile__value">{value}</span>
      {note && <span className="care-tile__note">{note}</span>}
    </li>
  );
}

export function CareMetricTiles({
  figures,
  text,
}: {
  figures: CareTileFigures;
  text: CareScreenText;
}) {
  const note = overdueNote(figures.overdueBreakdown, {
    urgent: text("tiles.urgent"),
    call: wordsOf(text, "tiles.call"),
    segment: wordsOf(text, "filter"),
  });
  return (
    <ul className="care-tiles" aria-label={text("tiles.label")}>
      <Tile
        label={text("tiles.dueToday")}
        value={figures.dueToday}
        tone={figures.dueToday > 0 ? "warning" : undefined}
      />
      <Tile
        label={text("tiles.overdue")}
        value={figures.overdue}
        note={note}
        tone={figures.overdue > 0 ? "destructive" : undefined}
      />
      {figures.thisWeek !== null && (
        <Tile label={text("tiles.thisWeek")} value={figures.thisWeek} />
      )}
      <Tile label={text("tiles.doneToday")} value={figures.doneToday} />
    </ul>
  );
}
