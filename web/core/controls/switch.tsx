import "./controls.css";

interface SwitchProps {
  checked: boolean;
  onChange(checked: boolean): void;
  /** The name read out, when no visible label names the switch through `labelledBy`. */
  label?: string;
  labelledBy?: string;
  describedBy?: string;
  disabled?: boolean;
  id?: string;
}

/**
 * An on/off setting that takes effect at once. A button, so that Space and Enter toggle it and
 * it reports its state as `aria-checked`, the way a switch is announced.
 */
export function Switch({
  checked,
  onChange,
  label,
  labelledBy,
  describedBy,
  disabled,
  id,
}: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      id={id}
      className="fh-switch"
      aria-checked={checked}
      aria-label={labelledBy ? undefined : label}
      aria-labelledby={labelledBy}
      aria-describedby={describedBy}
      disabled={disabled}
      onClick={() => onChange(!checked)}
    >
      <span className="fh-switch__thumb" aria-hidden="true" />
    </button>
  );
}
