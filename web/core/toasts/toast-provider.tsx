import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { ToastContext, type OutcomeToast } from "./toast-context";
import { ToastItem } from "./toast-item";
import { addToast, removeToast, startLeaving, type Toast } from "./toast-model";

// Long enough for the exit animation in the style sheet.
const EXIT_MS = 200;

export function ToastProvider({ children }: { children: ReactNode }) {
  const { t } = useTranslation("sanctuary");
  const [toasts, setToasts] = useState<Toast[]>([]);
  const current = useRef<Toast[]>([]);
  const nextId = useRef(1);

  const update = useCallback((next: Toast[]) => {
    const wasLeaving = new Set(
      current.current.filter((toast) => toast.leaving).map((toast) => toast.id),
    );
    current.current = next;
    setToasts(next);
    for (const toast of next) {
      if (!toast.leaving || wasLeaving.has(toast.id)) continue;
      window.setTimeout(() => update(removeToast(current.current, toast.id)), EXIT_MS);
    }
  }, []);

  const close = useCallback((id: number) => update(startLeaving(current.current, id)), [update]);

  const api = useMemo<OutcomeToast>(
    () => ({
      show: (options) =>
        update(addToast(current.current, { ...options, id: nextId.current++, leaving: false })),
    }),
    [update],
  );

  return (
    <ToastContext value={api}>
      {children}
      <section className="toast-stack" aria-label={t("toast.region")}>
        {toasts.map((toast) => (
          <ToastItem
            key={toast.id}
            toast={toast}
            dismissLabel={t("toast.dismiss")}
            onClose={() => close(toast.id)}
          />
        ))}
      </section>
    </ToastContext>
  );
}
