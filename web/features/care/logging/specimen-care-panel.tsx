import { useId, useState } from "react";
import type { Specimen } from "@features/plants";
import { FORMATTER_TIMELINE } from "@core/i18n/dates";
import { fillTemplate } from "@core/i18n/fill-template";
import { useCareEvents } from "../data/care-events";
import { isOptimisticCareEvent, type CareEvent } from "../data/care-event";
import { isDeletableCareLog } from "../data/care-log-names";
import { labelForAction, withPresentableNote } from "./care-log-copy";
import { ConfirmHydrateDialog } from "./confirm-hydrate-dialog";
import { ConfirmNourishDialog } from "./confirm-nourish-dialog";
import { ConfirmRepotDialog } from "./confirm-repot-dialog";
import { DeleteCareLogDialog } from "./delete-care-log-dialog";
import { LogPastCareSheet } from "./log-past-care-sheet";
import { SoilCheckDialog } from "./soil-check-dialog";
import { useCareLoggingWords } from "./use-care-logging-words";

type OpenDialog =
  | { kind: "hydrate" | "nourish" | "repot" | "past" | "soil" }
  | { kind: "remove"; event: CareEvent };

/** A specimen's care: the buttons that log it and its history, newest first. */
export function SpecimenCarePanel({ specimen }: { specimen: Specimen }) {
  const words = useCareLoggingWords();
  const titleId = useId();
  const history = useCareEvents(specimen.id);
  const [dialog, setDialog] = useState<OpenDialog | null>(null);
  const panel = words.panel;
  const closed = () => setDialog(null);
  const archived = specimen.archived_at !== null;

  const button = (kind: "hydrate" | "nourish" | "repot" | "past" | "soil", label: string) => (
    <button type="button" className="button" onClick={() => setDialog({ kind })}>
      {label}
    </button>
  );

  return (
    <section className="specimen-section" aria-labelledby={titleId}>
      <h2 id={titleId}>{panel.title}</h2>
      {!archived && (
        <div className="care-panel__actions">
          {button("hydrate", panel.hydrate)}
          {button("nourish", panel.nourish)}
          {button("repot", panel.repot)}
          {button("past", panel.past)}
          {button("soil", panel.soil)}
        </div>
      )}
      {history.isLoading ? (
        <p className="care-dialog__hint">{panel.loading}</p>
      ) : history.events.length === 0 ? (
        <p className="care-dialog__hint">{panel.empty}</p>
      ) : (
        <ul className="care-panel__history">
          {history.events.map((raw) => {
            const event = withPresentableNote(raw);
            const label = labelForAction(event.actionType, words.labels);
            const date = FORMATTER_TIMELINE.format(new Date(event.createdAt));
            return (
              <li key={event.id} className="care-panel__entry">
                <span>
                  <strong>{label}</strong> <span className="care-dialog__hint">{date}</span>
                  {event.notes && <span> · {event.notes}</span>}
                </span>
                {!archived &&
                  isDeletableCareLog(event.actionType) &&
                  !isOptimisticCareEvent(event) && (
                    <button
                      type="button"
                      className="button button--quiet"
                      aria-label={fillTemplate(panel.remove, { label, date })}
                      onClick={() => setDialog({ kind: "remove", event })}
                    >
                      ×
                    </button>
                  )}
              </li>
            );
          })}
        </ul>
      )}
      {history.hasNextPage && (
        <button
          type="button"
          className="button button--quiet"
          disabled={history.isFetchingNextPage}
          onClick={history.fetchNextPage}
        >
          {panel.more}
        </button>
      )}
      {dialog?.kind === "hydrate" && <ConfirmHydrateDialog specimen={specimen} onClosed={closed} />}
      {dialog?.kind === "nourish" && <ConfirmNourishDialog specimen={specimen} onClosed={closed} />}
      {dialog?.kind === "repot" && <ConfirmRepotDialog specimen={specimen} onClosed={closed} />}
      {dialog?.kind === "past" && <LogPastCareSheet specimen={specimen} onClosed={closed} />}
      {dialog?.kind === "soil" && <SoilCheckDialog specimenId={specimen.id} onClosed={closed} />}
      {dialog?.kind === "remove" && (
        <DeleteCareLogDialog logId={dialog.event.id} plantId={specimen.id} onClosed={closed} />
      )}
    </section>
  );
}
