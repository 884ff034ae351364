import { ChevronDown } from "lucide-react";
import { useId } from "react";
import type { DueRoom } from "./rooms";
import { CareTaskRow, type CareTaskHandlers } from "./care-task-row";
import type { CareScreenTexts } from "./use-care-screen-text";

interface CareRoomProps {
  room: DueRoom;
  open: boolean;
  onToggle: () => void;
  nowMs: number;
  handlers: CareTaskHandlers;
  texts: CareScreenTexts;
}

/** One room of due care: a header that opens and closes it, then its rows. */
export function CareRoom({ room, open, onToggle, nowMs, handlers, texts }: CareRoomProps) {
  const { text, count } = texts;
  const bodyId = useId();
  const name = room.name ?? text("room.noRoom");
  const plants = count("room.plants", room.plantCount);
  const jobs = count("room.jobs", room.rows.length);
  const late = room.oldestDaysLate > 0;
  const spoken = [name, plants, jobs];
  if (late) spoken.push(count("room.oldestSpoken", room.oldestDaysLate));
  return (
    <section className="care-room">
      <h3 className="care-room__heading">
        <button
          type="button"
          className="care-room__toggle"
          aria-expanded={open}
          aria-controls={bodyId}
          onClick={onToggle}
        >
          {/* Read out in words rather than as the abbreviations shown. */}
          <span className="visually-hidden">{spoken.join(", ")}</span>
          <span className="care-room__name" aria-hidden="true">
            {name}
          </span>
          <span className="care-room__counts" aria-hidden="true">
            {plants}
            {text("room.separator")}
            {jobs}
            {late && (
              <span className="care-room__late">
                {text("room.separator")}
                {text("room.oldest", { count: room.oldestDaysLate })}
              </span>
            )}
          </span>
          <ChevronDown className="care-room__chevron" aria-hidden="true" />
        </button>
      </h3>
      <ul className="care-room__rows" id={bodyId} hidden={!open}>
        {room.rows.map((row) => (
          <CareTaskRow
            key={row.task.key}
            task={row.task}
            showPhoto={row.first}
            overdue={row.overdue}
            nowMs={nowMs}
            handlers={handlers}
            texts={texts}
          />
        ))}
      </ul>
    </section>
  );
}
