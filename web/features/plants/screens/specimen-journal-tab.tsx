import { useState } from "react";
import {
  buildJournalEntries,
  journalCounts,
  JOURNAL_PREVIEW,
  useShadowText,
  useSpecimenAlerts,
  type JournalCareLog,
  type JournalEntry,
  type ShadowText,
} from "@features/shadow";
import { withPresentableNote } from "@features/care";
import { FORMATTER_TIMELINE } from "@core/i18n/dates";
import { useSpecimenHistory } from "../data/specimen-history";
import type { Specimen } from "../model/specimen";
import { LogPastCareEntry, RemoveJournalEntry } from "./specimen-care-slot";
import type { SpecimenCareView } from "./use-specimen-care-view";

const ACTION_ALIASES: Readonly<Record<string, string>> = {
  watering: "water",
  fertilizing: "fertilize",
  rotation: "rotate",
  repotting: "repot",
  pruning: "prune",
};

const LABELLED_ACTIONS: readonly string[] = [
  "water",
  "fertilize",
  "photo",
  "rotate",
  "mist",
  "repot",
  "prune",
  "diagnostic",
];

function actionLabel(action: string | null, text: ShadowText): string {
  const word = action ?? "";
  const key = ACTION_ALIASES[word] ?? word;
  if (LABELLED_ACTIONS.includes(key)) return text(`journal.action.${key}`);
  return word.charAt(0).toUpperCase() + word.slice(1);
}

// Notes the page composed read as the care log words them; typed notes stay as written.
function careNote(log: JournalCareLog): string | null {
  const details =
    typeof log.details === "object" && log.details !== null
      ? (log.details as Readonly<Record<string, unknown>>)
      : {};
  return withPresentableNote({ notes: log.notes ?? null, details }).notes;
}

function entryTitle(entry: JournalEntry, text: ShadowText): string {
  if (entry.kind === "care") return actionLabel(entry.log.action_type, text);
  const { type } = entry.alert;
  return type === "heatwave" || type === "frost" ? text(`journal.alert.${type}`) : type;
}

/** The Journal tab: care and weather alerts together, newest first. */
export function SpecimenJournalTab({
  specimen,
  care,
}: {
  specimen: Specimen;
  care: SpecimenCareView;
}) {
  const text = useShadowText();
  const [showAll, setShowAll] = useState(false);
  // Held here, not in the entry's row: the row leaves the list once the removal is refetched.
  const [removing, setRemoving] = useState<string | null>(null);
  const alerts = useSpecimenAlerts(specimen.id);
  const history = useSpecimenHistory(specimen.id);
  const archived = specimen.archived_at !== null;
  const entries = buildJournalEntries(care.logs, alerts.data ?? []);
  const frames = entries.filter((entry) => entry.kind === "care" && entry.frame).length;
  const shown = showAll ? entries : entries.slice(0, JOURNAL_PREVIEW);
  const counts = journalCounts(history.data?.byAction ?? {});
  const caption = [
    text(entries.length === 1 ? "journal.entry" : "journal.entries", { count: entries.length }),
    text(frames === 1 ? "journal.frame" : "journal.frames", { count: frames }),
  ].join(" · ");

  return (
    <section className="specimen-section" aria-labelledby="journal-title">
      <div className="specimen-section__head">
        <h2 id="journal-title">{text("journal.title")}</h2>
        {!archived && <LogPastCareEntry specimen={specimen} />}
      </div>
      <p className="specimen-section__empty">{caption}</p>
      {counts.length > 0 && (
        <div>
          <h3>{text("journal.counts")}</h3>
          <ul className="specimen-journal__counts">
            {counts.map(([action, count]) => (
              <li key={action}>
                {actionLabel(action, text)} · {count}
              </li>
            ))}
          </ul>
        </div>
      )}
      {care.logsFailed && <p role="alert">{text("journal.loadFailed")}</p>}
      {entries.length === 0 && !care.logsLoading && !care.logsFailed && (
        <p className="specimen-section__empty">{text("journal.empty")}</p>
      )}
      <ol className="specimen-journal">
        {shown.map((entry) => {
          const title = entryTitle(entry, text);
          const date = FORMATTER_TIMELINE.format(new Date(entry.at));
          const note = entry.kind === "care" ? careNote(entry.log) : null;
          return (
            <li key={`${entry.kind}-${entry.id}`} className="specimen-journal__entry">
              <div>
                <strong>{title}</strong>{" "}
                <time dateTime={entry.at} className="specimen-section__empty">
                  {date}
                </time>
                {note && <p>{note}</p>}
                {entry.kind === "alert" && entry.alert.title && <p>{entry.alert.title}</p>}
              </div>
              {!archived && entry.kind === "care" && entry.deletable && (
                <button
                  type="button"
                  className="button button--quiet"
                  aria-label={text("journal.remove", { label: title, date })}
                  onClick={() => setRemoving(entry.log.id)}
                >
                  ×
                </button>
              )}
            </li>
          );
        })}
      </ol>
      {entries.length > JOURNAL_PREVIEW && (
        <button
          type="button"
          className="button button--quiet"
          aria-expanded={showAll}
          onClick={() => setShowAll((open) => !open)}
        >
          {showAll ? text("journal.showFewer") : text("journal.showAll", { count: entries.length })}
        </button>
      )}
      {removing && !archived && (
        <RemoveJournalEntry
          specimen={specimen}
          logId={removing}
          onClosed={() => setRemoving(null)}
        />
      )}
    </section>
  );
}
