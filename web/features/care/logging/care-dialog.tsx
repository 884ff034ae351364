import { useId, type ReactNode } from "react";
import { ModalDialog, useClosing } from "@features/plants";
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
