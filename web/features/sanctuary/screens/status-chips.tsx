import { ALL_ZONES, type FilterToken } from "../model/constants";
import type { FilterCounts } from "../model/filters";
import { ChipLabel, chipName } from "./chip-label";
import type { SanctuaryList } from "./use-sanctuary-list";

type StatusChipsProps = Pick<
  SanctuaryList,
  "labels" | "view" | "setView" | "counts" | "statusChips"
>;

/** The status filter. All is on only while nothing narrows the list, and clears every filter. */
export function StatusChips({ labels, view, setView, counts, statusChips }: StatusChipsProps) {
  const allActive = view.filter === "All" && view.zone === ALL_ZONES;
  const press = (token: FilterToken) => {
    if (token === "All") setView({ filter: "All", zone: ALL_ZONES, place: "all" });
    else setView({ filter: view.filter === token ? "All" : token });
  };
  return (
    <div className="sanctuary-chips" role="group" aria-label={labels.filters.label}>
      {statusChips.map((token) => (
        <StatusChip
          key={token}
          label={labels.filters[token]}
          count={counts[token]}
          spoken={labels.chipSpoken}
          active={token === "All" ? allActive : view.filter === token}
          onPress={() => press(token)}
        />
      ))}
    </div>
  );
}

interface StatusChipProps {
  label: string;
  count: FilterCounts[FilterToken];
  spoken: string;
  active: boolean;
  onPress(): void;
}

function StatusChip({ label, count, spoken, active, onPress }: StatusChipProps) {
  return (
    <button
      type="button"
      className="sanctuary-chip"
      aria-pressed={active}
      aria-label={chipName({ spoken, label: label, count: count })}
      onClick={onPress}
    >
      <ChipLabel label={label} count={count} />
    </button>
  );
}
