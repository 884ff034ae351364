import type { CareTypeFilter } from "../engine/buckets";
import type { CareScreenText } from "./use-care-screen-text";

interface CareTypeFilterBarProps {
  segments: readonly CareTypeFilter[];
  chosen: CareTypeFilter;
  onChoose: (type: CareTypeFilter) => void;
  text: CareScreenText;
}

/** One button per type; the pressed one is the filter in the address. */
export function CareTypeFilterBar({ segments, chosen, onChoose, text }: CareTypeFilterBarProps) {
  return (
    <div className="care-filter" role="group" aria-label={text("filter.label")}>
      {segments.map((segment) => (
        <button
          key={segment}
          type="button"
          className="care-filter__segment"
          aria-pressed={segment === chosen}
          onClick={() => onChoose(segment)}
        >
          {text(`filter.${segment}`)}
        </button>
      ))}
    </div>
  );
}
