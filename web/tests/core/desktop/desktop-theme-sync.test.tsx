import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, removeFakeShell, type Invocation } from "../../support/fake-shell";
import { installSystemScheme } from "../../support/system-scheme";

const KEY = "fh.theme.preference";

/** A fresh page load, inside the shell or not, with a stored preference and a system scheme. */
async function loadPage(options: {
  inShell: boolean;
  stored: string | null;
  systemDark: boolean;
  answer?: (invocation: Invocation) => Promise<unknown>;
}) {
  vi.resetModules();
  localStorage.clear();
  if (options.stored !== null) localStorage.setItem(KEY, options.stored);
  const system = installSystemScheme(window, options.systemDark);
  if (options.inShell) installFakeShell(options.answer);
  const { DesktopThemeSync } = await import("@core/desktop/desktop-theme-sync");
  const store = await import("@core/theme/theme-store");
  // Installed now if not before: it then records any call that slips past the shell check.
  const shell = installFakeShell(options.answer);
  return { DesktopThemeSync, store, system, shell };
}

function backgrounds() {
  return [document.documentElement.style.backgroundColor, document.body.style.backgroundColor];
}

const windowTheme = (theme: string | null): Invocation => ({
  command: "set_window_theme",
  args: { theme },
});

beforeEach(() => {
  document.documentElement.removeAttribute("style");
  document.body.removeAttribute("style");
});

afterEach(() => {
  cleanup();
  removeFakeShell();
});

describe("DesktopThemeSync inside the shell", () => {
  it.each([
    ["system", false, null, "rgb(249, 250, 251)"],
    ["system", true, null, "rgb(7, 13, 12)"],
    [null, true, null, "rgb(7, 13, 12)"],
    ["light", true, "light", "rgb(249, 250, 251)"],
    ["dark", false, "dark", "rgb(7, 13, 12)"],
  ])(
    "with preference %s and the system dark=%s sets the window theme %s",
    async (stored, systemDark, theme, background) => {
      const { DesktopThemeSync, shell } = await loadPage({
        inShell: true,
        stored,
        systemDark,
      });
      const { container } = render(<DesktopThemeSync />);
      expect(container.innerHTML).toBe("");
      expect(backgrounds()).toEqual([background, background]);
      await vi.waitFor(() => expect(shell.invocations).toEqual([windowTheme(theme)]));
    },
  );

  it("follows preference changes and, under system, the system scheme", async () => {
    const { DesktopThemeSync, store, system, shell } = await loadPage({
      inShell: true,
      stored: "system",
      systemDark: false,
    });
    render(<DesktopThemeSync />);
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(1));

    act(() => store.setThemePreference("dark"));
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(2));
    act(() => store.setThemePreference("system"));
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(3));
    act(() => system.setDark(true));
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(4));

    expect(shell.invocations).toEqual([
      windowTheme(null),
      windowTheme("dark"),
      windowTheme(null),
      windowTheme(null),
    ]);
    expect(backgrounds()).toEqual(["rgb(7, 13, 12)", "rgb(7, 13, 12)"]);
  });

  it("does not send a theme that was replaced before the bridge loaded", async () => {
    const { DesktopThemeSync, store, shell } = await loadPage({
      inShell: true,
      stored: "light",
      systemDark: false,
    });
    render(<DesktopThemeSync />);
    act(() => store.setThemePreference("dark"));
    await vi.waitFor(() => expect(shell.invocations).toEqual([windowTheme("dark")]));
  });

  it("does not send a theme after unmounting before the bridge loaded", async () => {
    const { DesktopThemeSync, shell } = await loadPage({
      inShell: true,
      stored: "dark",
      systemDark: false,
    });
    const { unmount } = render(<DesktopThemeSync />);
    unmount();
    const { loadDesktopBridge } = await import("@core/desktop/load-desktop-bridge");
    await loadDesktopBridge();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(shell.invocations).toEqual([]);
  });

  it("swallows a refusal from the shell", async () => {
    const { DesktopThemeSync, shell } = await loadPage({
      inShell: true,
      stored: "dark",
      systemDark: false,
      answer: () => Promise.reject("set_window_theme: no main window"),
    });
    render(<DesktopThemeSync />);
    // An unhandled rejection would fail the run.
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(1));
  });
});

describe("DesktopThemeSync outside the shell", () => {
  it("renders nothing, leaves the backgrounds alone and calls nothing", async () => {
    const { DesktopThemeSync, store, shell } = await loadPage({
      inShell: false,
      stored: "dark",
      systemDark: false,
    });
    const { container } = render(<DesktopThemeSync />);
    expect(container.innerHTML).toBe("");
    expect(backgrounds()).toEqual(["", ""]);

    act(() => store.setThemePreference("light"));
    const { loadDesktopBridge } = await import("@core/desktop/load-desktop-bridge");
    await loadDesktopBridge();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(shell.invocations).toEqual([]);
  });
});
