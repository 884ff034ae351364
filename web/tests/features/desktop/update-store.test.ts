import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, removeFakeShell, type Invocation } from "../../support/fake-shell";

const KEY = "fh.desktop-update.dismissed";
const LINUX = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)";
const HOST = "127.0.0.1";

const manifest = (...releases: [string, string][]) =>
  JSON.stringify({
    releases: releases.map(([version, platform]) => ({
      version,
      artifacts: [{ platform, url: `https://${HOST}/fernholt-${version}.deb`, bytes: 73_400_000 }],
    })),
  });

/** A fresh page in the shell whose release manifest answers `answer`. */
async function loadStore(options: {
  answer: () => Promise<unknown>;
  stored?: string;
  agent?: string;
  inShell?: boolean;
}) {
  vi.resetModules();
  removeFakeShell();
  localStorage.clear();
  if (options.stored !== undefined) localStorage.setItem(KEY, options.stored);
  vi.spyOn(navigator, "userAgent", "get").mockReturnValue(options.agent ?? LINUX);
  const shell =
    options.inShell === false
      ? null
      : installFakeShell((call: Invocation) =>
          call.command === "fetch_release_manifest" ? options.answer() : Promise.resolve(null),
        );
  const store = await import("@features/desktop/update-store");
  const { updateView } = await import("@features/desktop/update-view");
  return { store, shell, view: () => updateView(store.getUpdateState()) };
}

afterEach(() => {
  removeFakeShell();
  vi.restoreAllMocks();
});

const offer = (version: string) => ({
  version,
  url: `https://${HOST}/fernholt-${version}.deb`,
  bytes: 73_400_000,
});

describe("checkForUpdates", () => {
  it.each<[string, () => Promise<unknown>, string | undefined, unknown, unknown]>([
    [
      "a newer build for this platform",
      () => Promise.resolve(manifest(["5.1.630", "linux"], ["5.2.0", "windows"])),
      undefined,
      { status: "update", update: offer("5.1.630") },
      { status: "update", update: offer("5.1.630") },
    ],
    [
      "the installed build is the newest",
      () => Promise.resolve(manifest(["5.1.629", "linux"])),
      undefined,
      { status: "idle", update: null },
      { status: "current", update: null },
    ],
    [
      "no build for this platform",
      () => Promise.resolve(manifest(["5.2.0", "windows"])),
      undefined,
      { status: "idle", update: null },
      { status: "error", update: null },
    ],
    [
      "the shell's fetch failed",
      () => Promise.reject("releases.json: HTTP 404"),
      undefined,
      { status: "idle", update: null },
      { status: "error", update: null },
    ],
    [
      "a body that is not JSON",
      () => Promise.resolve("<html>"),
      undefined,
      { status: "idle", update: null },
      { status: "error", update: null },
    ],
    [
      "a user agent of no desktop platform",
      () => Promise.resolve(manifest(["5.1.630", "linux"])),
      "Mozilla/5.0 (iPhone)",
      { status: "idle", update: null },
      { status: "error", update: null },
    ],
  ])("%s", async (_, answer, agent, automatic, manual) => {
    const auto = await loadStore({ answer, agent });
    await auto.store.checkForUpdates();
    expect(auto.store.getUpdateState()).toMatchObject({ ...(automatic as object), manual: false });

    const menu = await loadStore({ answer, agent });
    await menu.store.checkForUpdates({ manual: true });
    expect(menu.store.getUpdateState()).toMatchObject({ ...(manual as object), manual: true });
  });

  it("records the installed version and fetches nothing outside the shell", async () => {
    const inside = await loadStore({ answer: () => Promise.resolve(manifest()) });
    await inside.store.checkForUpdates();
    expect(inside.store.getUpdateState().installedVersion).toBe("5.1.629");

    const outside = await loadStore({ answer: () => Promise.resolve(manifest()), inShell: false });
    const shell = installFakeShell();
    await outside.store.checkForUpdates({ manual: true });
    expect(shell.invocations).toEqual([]);
    expect(outside.store.getUpdateState().status).toBe("idle");
  });

  it("runs one check at a time and keeps an earlier offer while an automatic one runs", async () => {
    let release!: (body: string) => void;
    const answers = [
      () => Promise.resolve(manifest(["5.1.630", "linux"])),
      () => new Promise<string>((resolve) => (release = resolve)),
    ];
    const page = await loadStore({ answer: () => answers.shift()!() });
    await page.store.checkForUpdates();
    const running = page.store.checkForUpdates();
    await vi.waitFor(() => expect(page.shell!.invocations.length).toBeGreaterThan(1));
    expect(page.store.getUpdateState()).toMatchObject({ status: "checking" });
    expect(page.view()).toEqual({ kind: "update", offer: offer("5.1.630") });
    await page.store.checkForUpdates({ manual: true });
    expect(page.store.getUpdateState().manual).toBe(false);
    release(manifest(["5.1.629", "linux"]));
    await running;
    expect(page.store.getUpdateState()).toMatchObject({ status: "idle", update: null });
    expect(
      page.shell!.invocations.filter((call) => call.command === "fetch_release_manifest"),
    ).toHaveLength(2);
  });
});

describe("dismissal", () => {
  it("hides the offered version across restarts until a manual check", async () => {
    const answer = () => Promise.resolve(manifest(["5.2.0", "linux"]));
    const first = await loadStore({ answer });
    await first.store.checkForUpdates();
    first.store.dismissUpdate();
    expect(localStorage.getItem(KEY)).toBe("5.2.0");
    expect(first.view()).toBeNull();

    const restarted = await loadStore({ answer, stored: "5.2.0" });
    await restarted.store.checkForUpdates();
    expect(restarted.view()).toBeNull();
    await restarted.store.checkForUpdates({ manual: true });
    expect(restarted.view()).toEqual({ kind: "update", offer: offer("5.2.0") });
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it("shows a newer version than the dismissed one", async () => {
    const page = await loadStore({
      answer: () => Promise.resolve(manifest(["5.2.1", "linux"])),
      stored: "5.2.0",
    });
    await page.store.checkForUpdates();
    expect(page.view()).toEqual({ kind: "update", offer: offer("5.2.1") });
  });

  it("does nothing without an offer, and clears a manual result", async () => {
    const page = await loadStore({ answer: () => Promise.resolve(manifest(["5.1.629", "linux"])) });
    await page.store.checkForUpdates({ manual: true });
    expect(page.view()).toEqual({ kind: "current" });
    page.store.dismissUpdate();
    expect(localStorage.getItem(KEY)).toBeNull();
    page.store.clearManualResult();
    expect(page.store.getUpdateState()).toMatchObject({ status: "idle", manual: false });
    expect(page.view()).toBeNull();
  });

  it("keeps the dismissal in the page when storage refuses it", async () => {
    const page = await loadStore({ answer: () => Promise.resolve(manifest(["5.2.0", "linux"])) });
    await page.store.checkForUpdates();
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    page.store.dismissUpdate();
    expect(page.view()).toBeNull();
  });
});
