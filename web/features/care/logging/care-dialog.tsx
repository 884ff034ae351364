import { useId, type ReactNode } from "react";
import { ModalDialog, useClosing } from "@features/plants";
import "./care-logging.css";

interface CareDialogProps {
  title: string;
  eyebrow?: string;
  /** Closing is refused while a write is under way. */
  busy?: boolean;
  onClosed(): void;
  /** Asked before Escape closes; answer false to keep the dialog open. */
  confirmClose?(): boolean;
  children(close: () => void): ReactNode;
}

/** The frame every care dialog shares: a modal with its title, closed by Escape or its buttons. */
export function CareDialog({
  title,
  eyebrow,
  busy,
  onClosed,
  confirmClose,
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
        if (!confirmClose || confirmClose()) close();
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
