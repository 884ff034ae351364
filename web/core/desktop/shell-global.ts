export interface ShellEvent {
  event: string;
  payload: unknown;
}

/** What the shell defines on the page's window before any page script runs. */
export interface DesktopShellGlobal {
  version: string;
  /** Rejects with the command's plain error text. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Returns a synchronous unsubscribe. */
  listen(event: string, handler: (event: ShellEvent) => void): () => void;
}

declare global {
  interface Window {
    __DESKTOP_SHELL__?: DesktopShellGlobal;
  }
}
