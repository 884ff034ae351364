import { useEffect, useId, useRef } from "react";
import { useTranslation } from "@core/i18n/use-translation";

interface DiscardDialogProps {
  open: boolean;
  onKeep(): void;
  onDiscard(): void;
}

/** Asked before leaving the wizard would lose what the person typed. */
export function DiscardDialog({ open, onKeep, onDiscard }: DiscardDialogProps) {
  const { t } = useTranslation("sanctuary");
  const titleId = useId();
  const bodyId = useId();
  const dialog = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (open && !element.open) element.showModal();
    if (!open && element.open) element.close();
  }, [open]);

  return (
    <dialog
      ref={dialog}
      className="grow-dialog"
      role="alertdialog"
      aria-labelledby={titleId}
      aria-describedby={bodyId}
      onCancel={(event) => {
        event.preventDefault();
        onKeep();
      }}
    >
      <h2 id={titleId}>{t("grow.discard.title")}</h2>
      <p id={bodyId}>{t("grow.discard.body")}</p>
      <div className="grow-dialog__actions">
        {/* Keeping is the safe answer, so it has the focus when the question opens. */}
        <button type="button" className="button" autoFocus onClick={onKeep}>
          {t("grow.discard.keep")}
        </button>
        <button type="button" className="button button--danger" onClick={onDiscard}>
          {t("grow.discard.discard")}
        </button>
      </div>
    </dialog>
  );
}
