import { useId, type ReactNode } from "react";
import { Switch } from "@core/controls";
import { useAccountText } from "./use-account-text";

export function SettingsGroup({
  title,
  hint,
  children,
}: {
  title: string;
  hint?: string;
  children: ReactNode;
}) {
  const id = useId();
  return (
    <section className="settings-group" aria-labelledby={id}>
      <h3 id={id}>{title}</h3>
      {hint && <p className="settings-hint">{hint}</p>}
      <div className="settings-rows">{children}</div>
    </section>
  );
}

export function SettingRow({
  label,
  hint,
  children,
}: {
  label: ReactNode;
  hint?: ReactNode;
  children?: ReactNode;
}) {
  return (
    <div className="setting-row">
      <div className="setting-row__text">
        <span className="setting-row__label">{label}</span>
        {hint && <span className="settings-hint">{hint}</span>}
      </div>
      {children && <div className="setting-row__control">{children}</div>}
    </div>
  );
}

export interface Choice<T extends string> {
  value: T;
  label: string;
  hint?: string;
}

/** A row of mutually exclusive choices that each write at once. */
export function ChoiceGroup<T extends string>({
  label,
  choices,
  value,
  onChoose,
  disabled,
}: {
  label: string;
  choices: readonly Choice<T>[];
  value: T | null;
  onChoose(value: T): void;
  disabled?: boolean;
}) {
  const chosen = choices.find((choice) => choice.value === value);
  return (
    <div className="setting-row setting-row--choices">
      <div className="setting-row__text">
        <span className="setting-row__label">{label}</span>
        {chosen?.hint && <span className="settings-hint">{chosen.hint}</span>}
      </div>
      <div role="radiogroup" aria-label={label} className="choice-group">
        {choices.map((choice) => (
          <button
            key={choice.value}
            type="button"
            role="radio"
            aria-checked={choice.value === value}
            className="choice"
            disabled={disabled}
            onClick={() => {
              if (choice.value !== value) onChoose(choice.value);
            }}
          >
            {choice.label}
          </button>
        ))}
      </div>
    </div>
  );
}

export function SwitchRow({
  label,
  hint,
  checked,
  onChange,
  disabled,
}: {
  label: string;
  hint?: string;
  checked: boolean;
  onChange(checked: boolean): void;
  disabled?: boolean;
}) {
  return (
    <SettingRow label={label} hint={hint}>
      <Switch label={label} checked={checked} onChange={onChange} disabled={disabled} />
    </SettingRow>
  );
}

/** The loading line, or the failure line with its retry. */
export function LoadLine({
  loading,
  failed,
  loadingText,
  failedText,
  onRetry,
}: {
  loading: boolean;
  failed: boolean;
  loadingText: string;
  failedText: string;
  onRetry(): void;
}) {
  const text = useAccountText();
  if (failed)
    return (
      <div className="settings-load" role="alert">
        <p>{failedText}</p>
        <button type="button" className="button" onClick={onRetry}>
          {text("common.retry")}
        </button>
      </div>
    );
  if (loading)
    return (
      <p className="settings-load" role="status">
        {loadingText}
      </p>
    );
  return null;
}
