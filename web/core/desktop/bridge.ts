import type { DesktopShellGlobal, ShellEvent } from "./shell-global";

export type { ShellEvent };

const NO_SHELL = "desktop bridge: not running inside the desktop shell";

function errorText(reason: unknown): string {
  if (typeof reason === "string") return reason;
  if (reason instanceof Error) return reason.message;
  return String(reason);
}

function withShell<T>(use: (shell: DesktopShellGlobal) => T | Promise<T>): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const shell = window.__DESKTOP_SHELL__;
    if (!shell) {
      reject(NO_SHELL);
      return;
    }
    resolve(use(shell));
  }).catch((reason: unknown) => Promise.reject(errorText(reason)));
}

/** Calls a shell command; rejects with the command's error text, always a string. */
export function invoke(command: string, args?: Record<string, unknown>): Promise<unknown> {
  return withShell((shell) => shell.invoke(command, args));
}

/** Subscribes to a shell event; no event reaches the handler once unsubscribed. */
export function listen(event: string, handler: (event: ShellEvent) => void): Promise<() => void> {
  return withShell((shell) => {
    let subscribed = true;
    const unsubscribe = shell.listen(event, (delivered) => {
      if (subscribed) handler(delivered);
    });
    return () => {
      if (!subscribed) return;
      subscribed = false;
      unsubscribe();
    };
  });
}

export function getVersion(): Promise<string> {
  return withShell((shell) => shell.version);
}
