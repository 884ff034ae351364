import { afterEach, describe, expect, it, vi } from "vitest";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";
import { installFakeShell, removeFakeShell } from "../../support/fake-shell";

afterEach(removeFakeShell);

describe("isDesktopShell", () => {
  it.each([
    ["the shell's global is present", () => installFakeShell(), true],
    ["the global is absent", () => undefined, false],
  ])("when %s it is %s", async (_, setup, expected) => {
    vi.resetModules();
    setup();
    const { isDesktopShell } = await import("@core/desktop/is-desktop-shell");
    expect(isDesktopShell).toBe(expected);
  });
});

describe("invoke", () => {
  it("passes the command and its arguments and resolves with the answer", async () => {
    const shell = installFakeShell(() => Promise.resolve('{"releases":[]}'));
    const bridge = await loadDesktopBridge();
    await expect(bridge.invoke("fetch_release_manifest")).resolves.toBe('{"releases":[]}');
    await expect(bridge.invoke("set_window_theme", { theme: null })).resolves.toBe(
      '{"releases":[]}',
    );
    expect(shell.invocations).toEqual([
      { command: "fetch_release_manifest", args: undefined },
      { command: "set_window_theme", args: { theme: null } },
    ]);
  });

  it.each<[string, () => Promise<unknown>, string]>([
    [
      "the shell's error text",
      () => Promise.reject("set_window_theme: unknown theme `Dark`"),
      "set_window_theme: unknown theme `Dark`",
    ],
    [
      "the message of an error object",
      () => Promise.reject(new Error("releases.json: HTTP 404")),
      "releases.json: HTTP 404",
    ],
    [
      "the message of a synchronous throw",
      () => {
        throw new TypeError("invalid args `count` for command `update_tray_counter`");
      },
      "invalid args `count` for command `update_tray_counter`",
    ],
  ])("rejects with %s", async (_, answer, text) => {
    installFakeShell(answer);
    const bridge = await loadDesktopBridge();
    await expect(bridge.invoke("any_command", {})).rejects.toBe(text);
  });

  it("rejects with a text when there is no shell", async () => {
    const bridge = await loadDesktopBridge();
    await expect(bridge.invoke("focus_main_window")).rejects.toBe(
      "desktop bridge: not running inside the desktop shell",
    );
  });
});

describe("listen", () => {
  it("hands the handler each event of its name until unsubscribed", async () => {
    const shell = installFakeShell();
    const bridge = await loadDesktopBridge();
    const handler = vi.fn();
    const unsubscribe = await bridge.listen("menu", handler);

    shell.emit("menu", "menu-preferences");
    shell.emit("deep-link", "fernholt://care");
    expect(handler).toHaveBeenCalledExactlyOnceWith({
      event: "menu",
      payload: "menu-preferences",
    });

    unsubscribe();
    unsubscribe();
    // The fake shell keeps delivering; the bridge must not pass it on.
    shell.emit("menu", "menu-about");
    expect(handler).toHaveBeenCalledOnce();
    expect(shell.unsubscribeCalls).toBe(1);
  });
});

describe("getVersion", () => {
  it("resolves to the shell's version", async () => {
    installFakeShell();
    const bridge = await loadDesktopBridge();
    await expect(bridge.getVersion()).resolves.toBe("5.1.629");
  });
});
