import { CareTaskRow, type CareTaskHandlers } from "./care-task-row";
import { showsRunCaptions, type RoomRun } from "./rooms";
import type { CareScreenTexts } from "./use-care-screen-text";

interface CareRunsGroupProps {
  title: string;
  runs: readonly RoomRun[];
  nowMs: number;
  /** Absent for groups that only tell what is coming. */
  handlers?: CareTaskHandlers;
  texts: CareScreenTexts;
}

/** A later group (photo checks, upcoming) with its count, split into runs by room. */
export function CareRunsGroup({ title, runs, nowMs, handlers, texts }: CareRunsGroupProps) {
  const total = runs.reduce((sum, run) => sum + run.tasks.length, 0);
  if (total === 0) return null;
  const captions = showsRunCaptions(runs);
  return (
    <section className="care-group">
      <h2 className="care-group__title">
        {title} <span className="care-group__count">{total}</span>
      </h2>
      {runs.map((run) => (
        <div className="care-run" key={run.key}>
          {captions && (
            <h3 className="care-run__caption">{run.name ?? texts.text("room.noRoom")}</h3>
          )}
          <ul className="care-run__rows">
            {run.tasks.map((task) => (
              <CareTaskRow
                key={task.key}
                task={task}
                showPhoto
                overdue={false}
                nowMs={nowMs}
                handlers={handlers}
                texts={texts}
              />
            ))}
          </ul>
        </div>
      ))}
    </section>
  );
}
