import { useId, useState } from "react";
import { fillTemplate } from "@core/i18n/fill-template";
import { ALL_ZONES } from "../model/constants";
import { findRooms, type RoomChip } from "../model/room-chips";
import { ChipLabel, chipName } from "./chip-label";
import type { SanctuaryList } from "./use-sanctuary-list";

type RoomChipsProps = Pick<SanctuaryList, "labels" | "view" | "setView" | "rooms">;

/** One chip per room, the rest folded behind "+{count} rooms". */
export function RoomChips({ labels, view, setView, rooms }: RoomChipsProps) {
  const [open, setOpen] = useState(false);
  const menuId = useId();
  if (rooms.visible.length === 0 && rooms.folded.length === 0) return null;
  const choose = (room: string) => {
    setOpen(false);
    setView({ zone: view.zone === room ? ALL_ZONES : room });
  };
  return (
    <div className="sanctuary-rooms" role="group" aria-label={labels.rooms.label}>
      {rooms.visible.map((chip) => (
        <RoomButton
          key={chip.room}
          chip={chip}
          active={view.zone === chip.room}
          spoken={labels.chipSpoken}
          onPress={() => choose(chip.room)}
        />
      ))}
      {rooms.folded.length > 0 && (
        <div className="sanctuary-rooms__more">
          <button
            type="button"
            className="sanctuary-chip"
            aria-expanded={open}
            aria-controls={menuId}
            onClick={() => setOpen((shown) => !shown)}
          >
            {fillTemplate(labels.rooms.more, { count: rooms.folded.length })}
          </button>
          {open && (
            <FoldedRooms
              id={menuId}
              rooms={rooms.folded}
              searchable={rooms.searchable}
              labels={labels}
              active={view.zone}
              onChoose={choose}
              onClose={() => setOpen(false)}
            />
          )}
        </div>
      )}
    </div>
  );
}

interface RoomButtonProps {
  chip: RoomChip;
  active: boolean;
  spoken: string;
  onPress(): void;
}

function RoomButton({ chip, active, spoken, onPress }: RoomButtonProps) {
  return (
    <button
      type="button"
      className="sanctuary-chip"
      aria-pressed={active}
      aria-label={chipName({ spoken, label: chip.room, count: chip.count })}
      onClick={onPress}
    >
      <ChipLabel label={chip.room} count={chip.count} />
    </button>
  );
}

interface FoldedRoomsProps {
  id: string;
  rooms: readonly RoomChip[];
  searchable: boolean;
  labels: SanctuaryList["labels"];
  active: string;
  onChoose(room: string): void;
  onClose(): void;
}

function FoldedRooms({
  id,
  rooms,
  searchable,
  labels,
  active,
  onChoose,
  onClose,
}: FoldedRoomsProps) {
  const [query, setQuery] = useState("");
  const found = findRooms(rooms, query);
  return (
    <div
      id={id}
      className="sanctuary-rooms__menu"
      onKeyDown={(event) => {
        if (event.key === "Escape") onClose();
      }}
    >
      {searchable && (
        <input
          type="search"
          className="sanctuary-rooms__find"
          aria-label={labels.rooms.find}
          placeholder={labels.rooms.find}
          value={query}
          autoFocus
          onChange={(event) => setQuery(event.target.value)}
        />
      )}
      {found.length === 0 ? (
        <p className="sanctuary-rooms__none" role="status">
          {fillTemplate(labels.rooms.noMatch, { query: query.trim() })}
        </p>
      ) : (
        <ul>
          {found.map((chip) => (
            <li key={chip.room}>
              <RoomButton
                chip={chip}
                active={active === chip.room}
                spoken={labels.chipSpoken}
                onPress={() => onChoose(chip.room)}
              />
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
