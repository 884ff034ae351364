import { useId, type ReactNode } from "react";
import { ModalDialog, useClosing } from "@features/plants";
import { useCareLoggingWords } from "./use-care-logging-words";
import "./care-logging.css";

interface CareDialogProps {
  title: string;
  eyebrow?: string;
  /** Closing is refused while a write is under way. */
  busy?: boolean;
  onClosed(): void;
  /** Escape was pressed: the content decides whether that closes it. */
  onEscape?(close: () => void): void;
  children(close: () => void): ReactNode;
}

/** The frame every care dialog shares: a modal with its title, closed by Escape or its buttons. */
export function CareDialog({
  title,
  eyebrow,
  busy,
  onClosed,
  onEscape,
  children,
}: CareDialogProps) {
  const titleId = useId();
  const dialog = useClosing<null>(() => onClosed());
  const close = () => {
    if (!busy) dialog.close();
  };
  return (
    <ModalDialog
      labelledBy={titleId}
      closing={dialog.closing}
      onCancel={() => {
        if (onEscape) onEscape(close);
        else close();
      }}
      onClosed={dialog.closed}
      className="care-dialog"
    >
      <div className="specimen-dialog__body">
        {eyebrow && <p className="care-dialog__eyebrow">{eyebrow}</p>}
        <h2 id={titleId}>{title}</h2>
        {children(close)}
      </div>
    </ModalDialog>
  );
}

interface CareLogActionsProps {
  /** The last try to log failed: the dialog stays open and says so. */
  failed: boolean;
  busy: boolean;
  confirmLabel: string;
  onCancel(): void;
  onConfirm(): void;
}

/** The foot of a dialog that logs care: why the last try failed, then Cancel and the confirm. */
export function CareLogActions({
  failed,
  busy,
  confirmLabel,
  onCancel,
  onConfirm,
}: CareLogActionsProps) {
  const words = useCareLoggingWords();
  return (
    <>
      {failed && (
        <p role="alert" className="care-dialog__error">
          {words.interrupted}
        </p>
      )}
      <div className="specimen-dialog__actions">
        <button type="button" className="button" onClick={onCancel} disabled={busy}>
          {words.cancel}
        </button>
        <button
          type="button"
          className="button button--primary"
          onClick={onConfirm}
          disabled={busy}
        >
          {confirmLabel}
        </button>
      </div>
    </>
  );
}
