// A fixture panel on the test's session bus: it stands in for the desktop's StatusNotifier
// watcher and host, so a journey can read the shell's tray menu and click it as a panel would.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { createInterface } from "node:readline";
import { join } from "node:path";

const script = join(import.meta.dirname, "status_notifier_panel.py");

export async function startStatusNotifierPanel(env) {
  // The GObject bindings come with the system's interpreter, not necessarily the one on PATH.
  const child = spawn("/usr/bin/python3", [script], {
    env,
    stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  const registrations = [];
  let onRegistered = () => {};
  let ready;
  const readyNow = new Promise((resolve) => (ready = resolve));
  lines.on("line", (line) => {
    const message = JSON.parse(line);
    if (message.ready) return ready();
    if (message.registered) {
      registrations.push(message.registered);
      return onRegistered();
    }
    waiting.shift()?.(message);
  });
  await readyNow;

  async function ask(command) {
    const answer = new Promise((resolve) => waiting.push(resolve));
    child.stdin.write(`${JSON.stringify(command)}\n`);
    const message = await answer;
    if (message.error) throw new Error(`tray panel: ${message.error}`);
    return message.reply;
  }

  return {
    registrations,
    async registered({ timeout = 10000 } = {}) {
      if (registrations.length) return registrations.at(-1);
      await new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error("no tray item registered")), timeout);
        onRegistered = () => {
          clearTimeout(timer);
          resolve();
        };
      });
      return registrations.at(-1);
    },
    item: () => ask({ op: "item" }),
    layout: () => ask({ op: "layout" }),
    click: (label) => ask({ op: "click", label }),
    async stop() {
      if (child.exitCode !== null) return;
      child.stdin.end();
      child.kill("SIGTERM");
      await once(child, "exit");
    },
  };
}
