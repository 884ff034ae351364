import { CareRoom } from "./care-room";
import { CareRunsGroup } from "./care-runs";
import { NO_ROOM_KEY } from "./rooms";
import type { CareScreenTexts } from "./use-care-screen-text";
import type { useCareTasks } from "./use-care-tasks";

type CareState = ReturnType<typeof useCareTasks>;

function QuietRooms({ care, texts }: { care: CareState; texts: CareScreenTexts }) {
  if (care.quietRooms.length === 0) return null;
  const rooms = care.quietRooms
    .map((key) => (key === NO_ROOM_KEY ? texts.text("room.noRoom") : key))
    .join(", ");
  return <p className="care-quiet">{texts.text(`quiet.${care.type}`, { rooms })}</p>;
}

/** The due rooms, then the photo checks and the coming week, each split by room. */
export function CareTaskList({ care, texts }: { care: CareState; texts: CareScreenTexts }) {
  const { lists, inputs } = care;
  const handlers = {
    onTaskPress: care.onTaskPress,
    onLaterPress: care.onLaterPress,
    pendingKeys: care.pendingKeys,
  };
  return (
    <>
      {lists.dueRooms.length > 0 && (
        <section className="care-rooms" aria-labelledby="care-due-title">
          <h2 id="care-due-title" className="visually-hidden">
            {texts.text("groups.dueRooms")}
          </h2>
          {lists.dueRooms.map((room, index) => (
            <CareRoom
              key={room.key}
              room={room}
              open={care.isRoomOpen(index)}
              onToggle={() => care.toggleRoom(index)}
              nowMs={inputs.nowMs}
              handlers={handlers}
              texts={texts}
            />
          ))}
          <QuietRooms care={care} texts={texts} />
        </section>
      )}
      <CareRunsGroup
        title={texts.text("groups.photoChecks")}
        runs={lists.photoRuns}
        nowMs={inputs.nowMs}
        handlers={handlers}
        texts={texts}
      />
      <CareRunsGroup
        title={texts.text("groups.upcoming")}
        runs={lists.upcomingRuns}
        nowMs={inputs.nowMs}
        texts={texts}
      />
    </>
  );
}
