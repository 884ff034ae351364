export type ToastTone = "success" | "info" | "warning" | "destructive";

export interface ToastOptions {
  tone: ToastTone;
  title: string;
  message?: string;
  actionLabel?: string;
  onAction?: () => void;
  /** 0 keeps the toast until it is closed. */
  durationMs?: number;
}

export interface Toast extends ToastOptions {
  id: number;
  leaving: boolean;
}

export const TOAST_DEFAULT_DURATION_MS = 6000;
export const TOAST_MAX_VISIBLE = 3;

/** Newest first; a toast past the visible limit starts leaving. */
export function addToast(toasts: readonly Toast[], toast: Toast): Toast[] {
  const next = [toast, ...toasts];
  let staying = 0;
  return next.map((item) => {
    if (item.leaving) return item;
    staying += 1;
    return staying > TOAST_MAX_VISIBLE ? { ...item, leaving: true } : item;
  });
}

export function startLeaving(toasts: readonly Toast[], id: number): Toast[] {
  return toasts.map((item) => (item.id === id ? { ...item, leaving: true } : item));
}

export function removeToast(toasts: readonly Toast[], id: number): Toast[] {
  return toasts.filter((item) => item.id !== id);
}
