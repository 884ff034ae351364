import { useEffect, useRef, type KeyboardEvent, type ReactNode } from "react";
import "../specimen-screens.css";

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

interface ModalDialogProps {
  labelledBy: string;
  /** Set to close the dialog; `onClosed` follows once it has closed. */
  closing: boolean;
  /** Escape was pressed; the content decides whether that closes it. */
  onCancel(): void;
  onClosed(): void;
  className?: string;
  children: ReactNode;
}

/**
 * A modal dialog that opens when mounted. The browser moves focus in, makes the page behind it
 * inert and gives focus back when it closes; Tab is kept going round inside it rather than
 * escaping to the browser's own controls.
 */
export function ModalDialog({
  labelledBy,
  closing,
  onCancel,
  onClosed,
  className,
  children,
}: ModalDialogProps) {
  const dialog = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    const element = dialog.current;
    if (!element) return;
    if (!closing && !element.open) element.showModal();
    if (closing && element.open) element.close();
  }, [closing]);

  function keepTabInside(event: KeyboardEvent<HTMLDialogElement>) {
    if (event.key !== "Tab" || !dialog.current) return;
    const focusable = [...dialog.current.querySelectorAll<HTMLElement>(FOCUSABLE)];
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    if (!first || !last) return;
    if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    }
  }

  return (
    <dialog
      ref={dialog}
      className={`specimen-dialog${className ? ` ${className}` : ""}`}
      aria-labelledby={labelledBy}
      onKeyDown={keepTabInside}
      onCancel={(event) => {
        event.preventDefault();
        onCancel();
      }}
      onClose={onClosed}
    >
      {children}
    </dialog>
  );
}
