// Defines window.__DESKTOP_SHELL__ before any page script runs. Calls go to the shell over the
// "fernholt" script-message channel, whose replies settle the returned promise; events come back
// through __deliver, which the shell calls with an event name and a JSON payload.
(() => {
  "use strict";
  const channel = window.webkit.messageHandlers.fernholt;
  const listeners = new Map();
  // Events raised before the page subscribed to their name (a deep link from the command line
  // arrives before the page has loaded its listeners) wait here for the first subscriber.
  const held = new Map();
  const subscribedOnce = new Set();
  const HELD_PER_EVENT = 32;

  const invoke = (command, args) =>
    channel.postMessage({ kind: "invoke", command: String(command), args: args ?? {} }).then(
      (answer) => JSON.parse(answer),
      (failure) => {
        throw failure instanceof Error ? failure.message : String(failure);
      },
    );

  const dispatch = (event, payload) => {
    for (const handler of [...(listeners.get(event) ?? [])]) {
      try {
        handler({ event, payload });
      } catch (e) {
        console.error(e);
      }
    }
  };

  const listen = (event, handler) => {
    const name = String(event);
    if (!listeners.has(name)) listeners.set(name, new Set());
    const entry = (e) => handler(e);
    listeners.get(name).add(entry);
    if (!subscribedOnce.has(name)) {
      subscribedOnce.add(name);
      const waiting = held.get(name) ?? [];
      held.delete(name);
      queueMicrotask(() => waiting.forEach((payload) => dispatch(name, payload)));
    }
    return () => {
      listeners.get(name)?.delete(entry);
    };
  };

  const deliver = (event, payload) => {
    if (listeners.get(event)?.size) return dispatch(event, payload);
    if (subscribedOnce.has(event)) return;
    const waiting = held.get(event) ?? [];
    if (waiting.length < HELD_PER_EVENT) waiting.push(payload);
    held.set(event, waiting);
  };

  const shell = { version: "@FERNHOLT_VERSION@", invoke, listen };
  Object.defineProperty(shell, "__deliver", { value: deliver });
  Object.defineProperty(window, "__DESKTOP_SHELL__", { value: Object.freeze(shell), enumerable: true });
  channel.postMessage({ kind: "ready" }).catch(() => {});
})();
