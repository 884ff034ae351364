import { LayoutGrid, List, Search, X } from "lucide-react";
import { useId } from "react";
import { PLACES, SORT_KEYS, VIEW_MODES, type Place, type SortKey } from "../model/constants";
import type { SanctuaryList } from "./use-sanctuary-list";

type ListToolbarProps = Pick<SanctuaryList, "labels" | "view" | "setView" | "placeCounts">;

const LAYOUT_ICON = { grid: LayoutGrid, list: List } as const;

/** Search, place, order and layout of the list. */
export function ListToolbar({ labels, view, setView, placeCounts }: ListToolbarProps) {
  const searchId = useId();
  const sortId = useId();
  const placeId = useId();
  return (
    <div className="sanctuary-toolbar">
      <div className="sanctuary-toolbar__search">
        <Search aria-hidden="true" />
        <label htmlFor={searchId} className="visually-hidden">
          {labels.search.label}
        </label>
        <input
          id={searchId}
          type="search"
          placeholder={labels.search.placeholder}
          value={view.query}
          onChange={(event) => setView({ query: event.target.value })}
        />
      </div>
      <div className="sanctuary-toolbar__field">
        <label htmlFor={placeId}>{labels.places.label}</label>
        <select
          id={placeId}
          value={view.place}
          onChange={(event) => setView({ place: event.target.value as Place })}
        >
          {PLACES.map((place) => (
            <option key={place} value={place}>
              {`${labels.places[place]} (${placeCounts[place]})`}
            </option>
          ))}
        </select>
      </div>
      <div className="sanctuary-toolbar__field">
        <label htmlFor={sortId}>{labels.sort.label}</label>
        <select
          id={sortId}
          value={view.sort}
          onChange={(event) => setView({ sort: event.target.value as SortKey })}
        >
          {SORT_KEYS.map((key) => (
            <option key={key} value={key}>
              {labels.sort[key]}
            </option>
          ))}
        </select>
      </div>
      <div className="sanctuary-toolbar__layout" role="group" aria-label={labels.layout.label}>
        {VIEW_MODES.map((mode) => {
          const Icon = LAYOUT_ICON[mode];
          return (
            <button
              key={mode}
              type="button"
              className="sanctuary-chip"
              aria-pressed={view.layout === mode}
              onClick={() => setView({ layout: mode })}
            >
              <Icon aria-hidden="true" />
              <span>{labels.layout[mode]}</span>
            </button>
          );
        })}
      </div>
      {view.place !== "all" && (
        <button
          type="button"
          className="sanctuary-chip sanctuary-chip--removable"
          aria-label={`${labels.places[view.place]}, ${labels.places.remove}`}
          onClick={() => setView({ place: "all" })}
        >
          <span>{labels.places[view.place]}</span>
          <X aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
