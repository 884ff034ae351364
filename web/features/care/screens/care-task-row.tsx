import { Link } from "react-router";
import { SpecimenImage } from "@features/plants";
import type { CareTask } from "../engine/tasks";
import { dueDayLabel } from "./due-day-label";
import type { CareScreenTexts } from "./use-care-screen-text";

/** What a row can do; absent for rows that only tell what is coming. */
export interface CareTaskHandlers {
  onTaskPress: (task: CareTask) => void;
  onLaterPress: (task: CareTask) => void;
  /** Keys being logged right now: their buttons ignore presses until that finishes. */
  pendingKeys: ReadonlySet<string>;
}

const SNOOZABLE = new Set(["watering", "fertilizing", "photo"]);

interface CareTaskRowProps {
  task: CareTask;
  showPhoto: boolean;
  overdue: boolean;
  nowMs: number;
  handlers?: CareTaskHandlers;
  texts: CareScreenTexts;
}

export function CareTaskRow({
  task,
  showPhoto,
  overdue,
  nowMs,
  handlers,
  texts,
}: CareTaskRowProps) {
  const { text } = texts;
  const day = overdue ? dueDayLabel(task.dueIso, nowMs, texts.lang) : null;
  const pending = handlers?.pendingKeys.has(task.key) ?? false;
  const actionText = text(`actions.${task.action}`);
  return (
    <li className={`care-row${task.urgent ? " care-row--urgent" : ""}`}>
      <Link className="care-row__open" to={`/specimen/${encodeURIComponent(task.plantId)}`}>
        {showPhoto ? (
          <SpecimenImage url={task.imageUrl} alt="" className="care-row__photo" />
        ) : (
          <span className="care-row__photo care-row__photo--spacer" aria-hidden="true" />
        )}
        <span className="care-row__text">
          <span className="care-row__label">{task.label}</span>
          <span className="care-row__meta">
            {day && <span className="care-row__day">{day} · </span>}
            {task.meta}
          </span>
        </span>
      </Link>
      {handlers && (
        <span className="care-row__actions">
          <button
            type="button"
            className="button button--primary care-row__action"
            aria-label={text("actions.actionFor", { action: actionText, name: task.plantName })}
            aria-disabled={pending || undefined}
            onClick={() => {
              if (!pending) handlers.onTaskPress(task);
            }}
          >
            {actionText}
          </button>
          {SNOOZABLE.has(task.action) && (
            <button
              type="button"
              className="button care-row__later"
              aria-label={text("actions.laterFor", { name: task.plantName })}
              aria-disabled={pending || undefined}
              onClick={() => {
                if (!pending) handlers.onLaterPress(task);
              }}
            >
              {text("actions.later")}
            </button>
          )}
        </span>
      )}
    </li>
  );
}
