// Starting, finding and stopping the real fernholt-desktop inside a private desktop session.
import { execFile, spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";
import { once } from "node:events";

const run = promisify(execFile);

export const repoRoot = resolve(import.meta.dirname, "../../..");
export const buildDir = resolve(repoRoot, process.env.FERNHOLT_BUILD_DIR ?? "build");
export const shellBinary = join(buildDir, "shell/fernholt-desktop");
export const wmClose = join(buildDir, "tests/e2e/tools/fernholt-wm-close");
export const webDist = join(buildDir, "web-dist");

const settings = JSON.parse(readFileSync(join(repoRoot, "config/settings.json"), "utf8"));
export const pageOrigin = settings.shellOrigin;
export const applicationId = settings.applicationId;
export const shellVersion = settings.version;
export const releaseManifestUrl = new URL(settings.releaseManifestUrl);

export async function mainWindowId(env, { timeout = 10000 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      const { stdout } = await run("xdotool", ["search", "--name", `^${settings.productName}$`], {
        env,
      });
      const ids = stdout.trim().split("\n").filter(Boolean);
      if (ids.length) return ids[ids.length - 1];
    } catch {
      // xdotool exits 1 while no window matches.
    }
    if (Date.now() > deadline) throw new Error("the main window did not appear");
    await sleep(100);
  }
}

export async function windowMapState(env, id) {
  const { stdout } = await run("xwininfo", ["-id", id], { env });
  return /Map State: (\w+)/.exec(stdout)?.[1];
}

export async function windowGeometry(env, id) {
  const { stdout } = await run("xwininfo", ["-id", id], { env });
  return {
    width: Number(/Width: (\d+)/.exec(stdout)[1]),
    height: Number(/Height: (\d+)/.exec(stdout)[1]),
  };
}

export async function waitForMapState(env, expected, { timeout = 5000 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const state = await windowMapState(env, await mainWindowId(env));
    if (state === expected) return;
    if (Date.now() > deadline) throw new Error(`window stayed ${state}, expected ${expected}`);
    await sleep(100);
  }
}

export async function closeMainWindow(env) {
  await run(wmClose, [await mainWindowId(env)], { env });
}

// Resolves once no main window of the shell is left; fails after `timeout` ms.
export async function waitForShellGone(env, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    try {
      await mainWindowId(env, { timeout: 0 });
    } catch {
      return;
    }
    await sleep(100);
  }
  throw new Error("the shell did not quit");
}

// Quit as the menus do: the application's "quit" action, here reached over D-Bus.
export async function quitShell(env) {
  const objectPath = `/${applicationId.replaceAll(".", "/")}`;
  await run(
    "gdbus",
    [
      "call",
      "--session",
      "--dest",
      applicationId,
      "--object-path",
      objectPath,
      "--method",
      "org.gtk.Actions.Activate",
      "quit",
      "[]",
      "{}",
    ],
    { env },
  );
}

export function launchShell(env, args = []) {
  const child = spawn(shellBinary, args, {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  return {
    child,
    stderr: () => stderr,
    async exited({ timeout = 10000 } = {}) {
      if (child.exitCode !== null) return child.exitCode;
      const timer = setTimeout(() => child.kill("SIGKILL"), timeout);
      const [code] = await once(child, "exit");
      clearTimeout(timer);
      return code;
    },
  };
}

// WebKit's helper processes outlive the UI process by up to a second; a relaunch on the same
// data directory waits that long so web storage is not still held open.
export const webkitChildLinger = () => sleep(1500);
