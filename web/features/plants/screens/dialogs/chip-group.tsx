import { useId } from "react";

export interface Chip {
  id: string;
  label: string;
}

interface ChipGroupProps {
  legend: string;
  chips: readonly Chip[];
  chosen: string | null;
  onChoose(id: string): void;
  disabled?: boolean;
}

/** One choice among a few, as chips; a native radio group underneath, so arrows move the choice. */
export function ChipGroup({ legend, chips, chosen, onChoose, disabled }: ChipGroupProps) {
  const name = useId();
  return (
    <fieldset className="chip-group" disabled={disabled}>
      <legend>{legend}</legend>
      <div className="chip-group__chips">
        {chips.map((chip) => (
          <label key={chip.id} className="chip">
            <input
              type="radio"
              name={name}
              value={chip.id}
              checked={chip.id === chosen}
              onChange={() => onChoose(chip.id)}
            />
            <span>{chip.label}</span>
          </label>
        ))}
      </div>
    </fieldset>
  );
}
