// Stands in for what the desktop shell injects into the page: the boundary
// between page and shell, with the shell side recording what it was asked.
import type { DesktopShellGlobal, ShellEvent } from "@core/desktop/shell-global";

export interface Invocation {
  command: string;
  args: Record<string, unknown> | undefined;
}

export interface FakeShell {
  invocations: Invocation[];
  /** Delivers an event to every handler registered for it, unsubscribed or not. */
  emit(event: string, payload: unknown): void;
  unsubscribeCalls: number;
}

export function installFakeShell(
  answer: (invocation: Invocation) => Promise<unknown> = () => Promise.resolve(null),
): FakeShell {
  const handlers: { event: string; handler: (e: ShellEvent) => void }[] = [];
  const fake: FakeShell = {
    invocations: [],
    unsubscribeCalls: 0,
    emit(event, payload) {
      handlers
        .filter((entry) => entry.event === event)
        .forEach((entry) => entry.handler({ event, payload }));
    },
  };
  const shell: DesktopShellGlobal = {
    version: "5.1.629",
    invoke(command, args) {
      const invocation = { command, args };
      fake.invocations.push(invocation);
      return answer(invocation);
    },
    listen(event, handler) {
      handlers.push({ event, handler });
      return () => {
        fake.unsubscribeCalls += 1;
      };
    },
  };
  window.__DESKTOP_SHELL__ = shell;
  return fake;
}

export function removeFakeShell(): void {
  delete window.__DESKTOP_SHELL__;
}
