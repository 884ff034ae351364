import { X } from "lucide-react";
import { useEffect, useRef, useState, type PointerEvent } from "react";
import { startCountdown, type Countdown } from "./countdown";
import { TOAST_DEFAULT_DURATION_MS, type Toast } from "./toast-model";

const SWIPE_DISMISS_PX = 80;

interface ToastItemProps {
  toast: Toast;
  dismissLabel: string;
  onClose(): void;
}

export function ToastItem({ toast, dismissLabel, onClose }: ToastItemProps) {
  const countdown = useRef<Countdown | null>(null);
  const swipeFrom = useRef<number | null>(null);
  const [offset, setOffset] = useState(0);
  const close = useRef(onClose);
  close.current = onClose;

  useEffect(() => {
    const clock = startCountdown(toast.durationMs ?? TOAST_DEFAULT_DURATION_MS, () =>
      close.current(),
    );
    countdown.current = clock;
    return () => clock.cancel();
  }, [toast.durationMs]);

  const pause = (reason: string) => countdown.current?.pause(reason);
  const resume = (reason: string) => countdown.current?.resume(reason);

  const onPointerDown = (event: PointerEvent) => {
    if ((event.target as Element).closest("button")) return;
    swipeFrom.current = event.clientX;
    pause("swipe");
  };
  const onPointerMove = (event: PointerEvent) => {
    if (swipeFrom.current !== null) setOffset(event.clientX - swipeFrom.current);
  };
  const onPointerUp = () => {
    if (swipeFrom.current === null) return;
    swipeFrom.current = null;
    if (Math.abs(offset) >= SWIPE_DISMISS_PX) {
      onClose();
      return;
    }
    setOffset(0);
    resume("swipe");
  };

  return (
    <div
      className={`toast toast--${toast.tone}${toast.leaving ? " is-leaving" : ""}`}
      role={toast.tone === "destructive" ? "alert" : "status"}
      style={offset ? { transform: `translateX(${offset}px)` } : undefined}
      onPointerEnter={() => pause("hover")}
      onPointerLeave={() => resume("hover")}
      onFocus={() => pause("focus")}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) resume("focus");
      }}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerUp}
    >
      <div className="toast__text">
        <p className="toast__title">{toast.title}</p>
        {toast.message && <p className="toast__message">{toast.message}</p>}
      </div>
      {toast.actionLabel && toast.onAction && (
        <button
          type="button"
          className="toast__action"
          onClick={() => {
            toast.onAction?.();
            onClose();
          }}
        >
          {toast.actionLabel}
        </button>
      )}
      <button type="button" className="toast__close" aria-label={dismissLabel} onClick={onClose}>
        <X aria-hidden="true" />
      </button>
    </div>
  );
}
