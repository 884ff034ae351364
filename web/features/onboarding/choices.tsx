import { useId, type ReactNode } from "react";
import { Switch } from "@core/controls";

interface ToggleProps {
  pressed: boolean;
  onToggle(): void;
  children: ReactNode;
  hint?: string;
}

/** A chip that is on or off; several may be on together. */
export function ToggleChip({ pressed, onToggle, children, hint }: ToggleProps) {
  return (
    <button type="button" className="onboarding-chip" aria-pressed={pressed} onClick={onToggle}>
      <span className="onboarding-chip__label">{children}</span>
      {hint && <span className="onboarding-chip__hint">{hint}</span>}
    </button>
  );
}

export interface Option<V extends string> {
  value: V;
  label: string;
  hint?: string;
  tag?: string;
}

interface ChoiceGroupProps<V extends string> {
  label: string;
  options: readonly Option<V>[];
  value: V | null;
  onChoose(value: V): void;
}

/** One answer among several, read out as a radio group. */
export function ChoiceGroup<V extends string>({
  label,
  options,
  value,
  onChoose,
}: ChoiceGroupProps<V>) {
  const labelId = useId();
  return (
    <div className="onboarding-choices">
      <p id={labelId} className="onboarding-choices__label">
        {label}
      </p>
      <div role="radiogroup" aria-labelledby={labelId} className="onboarding-choices__options">
        {options.map((option) => (
          <button
            key={option.value}
            type="button"
            role="radio"
            aria-checked={option.value === value}
            className="onboarding-choice"
            onClick={() => onChoose(option.value)}
          >
            <span className="onboarding-choice__label">{option.label}</span>
            {option.tag && <span className="onboarding-choice__tag">{option.tag}</span>}
            {option.hint && <span className="onboarding-choice__hint">{option.hint}</span>}
          </button>
        ))}
      </div>
    </div>
  );
}

interface SwitchRowProps {
  label: string;
  hint?: string;
  on: boolean;
  onChange(on: boolean): void;
  disabled?: boolean;
}

export function SwitchRow({ label, hint, on, onChange, disabled }: SwitchRowProps) {
  const labelId = useId();
  const hintId = useId();
  return (
    <div className="onboarding-switch">
      <span className="onboarding-switch__text">
        <span id={labelId}>{label}</span>
        {hint && (
          <span id={hintId} className="onboarding-switch__hint">
            {hint}
          </span>
        )}
      </span>
      <Switch
        checked={on}
        onChange={onChange}
        labelledBy={labelId}
        describedBy={hint ? hintId : undefined}
        disabled={disabled}
      />
    </div>
  );
}
