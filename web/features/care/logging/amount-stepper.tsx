import { useEffect, useRef, type KeyboardEvent } from "react";
import { REPEAT_DELAY_MS, REPEAT_INTERVAL_MS } from "./watering-amount";

interface StepperProps {
  label: string;
  value: string;
  lessLabel: string;
  moreLabel: string;
  canLess: boolean;
  canMore: boolean;
  onStep(direction: 1 | -1): void;
  /** What the buttons show; their labels are spoken either way. */
  lessText?: string;
  moreText?: string;
}

/** Minus and plus buttons that repeat while held; the arrow keys step too. */
export function Stepper({
  label,
  value,
  lessLabel,
  moreLabel,
  canLess,
  canMore,
  onStep,
  lessText = "−",
  moreText = "+",
}: StepperProps) {
  const timer = useRef<number | null>(null);
  const step = useRef(onStep);
  step.current = onStep;

  const stop = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => stop, []);

  const hold = (direction: 1 | -1) => {
    stop();
    step.current(direction);
    const repeat = () => {
      step.current(direction);
      timer.current = window.setTimeout(repeat, REPEAT_INTERVAL_MS);
    };
    timer.current = window.setTimeout(repeat, REPEAT_DELAY_MS);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const direction =
      event.key === "ArrowUp" || event.key === "ArrowRight"
        ? 1
        : event.key === "ArrowDown" || event.key === "ArrowLeft"
          ? -1
          : null;
    if (direction === null) return;
    event.preventDefault();
    onStep(direction);
  };

  const button = (direction: 1 | -1, text: string, enabled: boolean, sign: string) => (
    <button
      type="button"
      className="button care-stepper__button"
      aria-label={text === sign ? undefined : text}
      disabled={!enabled}
      onPointerDown={(event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        hold(direction);
      }}
      onPointerUp={stop}
      onPointerLeave={stop}
      onPointerCancel={stop}
      // Keyboard and assistive presses arrive as clicks without a pointer press before them.
      onClick={(event) => {
        if (event.detail === 0) onStep(direction);
      }}
    >
      {sign}
    </button>
  );

  return (
    <div className="care-stepper" role="group" aria-label={label} onKeyDown={onKeyDown}>
      {button(-1, lessLabel, canLess, lessText)}
      <output className="care-stepper__value" aria-live="polite">
        {value}
      </output>
      {button(1, moreLabel, canMore, moreText)}
    </div>
  );
}
