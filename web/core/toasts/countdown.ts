export interface Countdown {
  /** Stops the clock for one reason (hover, focus, swipe); it runs again when no reason is left. */
  pause(reason: string): void;
  resume(reason: string): void;
  cancel(): void;
}

/** A countdown that pauses and resumes with the time that was left. */
export function startCountdown(
  durationMs: number,
  onDone: () => void,
  now: () => number = Date.now,
): Countdown {
  let remaining = durationMs;
  let startedAt = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const reasons = new Set<string>();

  const run = () => {
    startedAt = now();
    timer = setTimeout(onDone, remaining);
  };
  const stop = () => {
    if (timer === undefined) return;
    clearTimeout(timer);
    timer = undefined;
    remaining = Math.max(0, remaining - (now() - startedAt));
  };

  if (durationMs > 0) run();
  return {
    pause(reason) {
      if (durationMs <= 0) return;
      reasons.add(reason);
      stop();
    },
    resume(reason) {
      if (durationMs <= 0 || !reasons.delete(reason) || reasons.size > 0) return;
      run();
    },
    cancel() {
      if (timer !== undefined) clearTimeout(timer);
      timer = undefined;
    },
  };
}
