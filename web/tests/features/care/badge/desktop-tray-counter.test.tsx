import { act, cleanup, render, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, removeFakeShell, type Invocation } from "../../../support/fake-shell";

// The figure as the hook hands it over; the counting is the engine's and tested with it.
const figure = vi.hoisted(() => ({ value: null as number | null }));
vi.mock("@features/care/badge/use-care-due-count", () => ({
  useTrayCareDueCount: () => figure.value,
}));

async function loadCounter(
  inShell: boolean,
  answer?: (invocation: Invocation) => Promise<unknown>,
) {
  vi.resetModules();
  if (inShell) installFakeShell(answer);
  const { DesktopTrayCounter } = await import("@features/care/badge/desktop-tray-counter");
  // Installed now if not before: it then records any call that slips past the shell check.
  const shell = installFakeShell(answer);
  return { DesktopTrayCounter, shell };
}

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

afterEach(() => {
  cleanup();
  removeFakeShell();
  figure.value = null;
});

describe("DesktopTrayCounter", () => {
  it("sends each new figure once, and nothing while the figure is withheld", async () => {
    const { DesktopTrayCounter, shell } = await loadCounter(true);
    const view = render(<DesktopTrayCounter />);
    const sent = () => shell.invocations.map((call) => [call.command, call.args?.count]);
    // Each step waits for the bridge, so no figure is overtaken by the next before it is sent.
    for (const [value, expected] of [
      [3, [3]],
      [3, [3]],
      [null, [3]],
      [3, [3]],
      [5, [3, 5]],
      [0, [3, 5, 0]],
    ] as const) {
      figure.value = value;
      view.rerender(<DesktopTrayCounter />);
      await settle();
      await vi.waitFor(() =>
        expect(sent()).toEqual(expected.map((count) => ["update_tray_counter", count])),
      );
    }
  });

  it("withdraws a figure overtaken before the bridge has loaded", async () => {
    const { DesktopTrayCounter, shell } = await loadCounter(true);
    figure.value = 7;
    const view = render(<DesktopTrayCounter />);
    figure.value = 6;
    view.rerender(<DesktopTrayCounter />);
    await vi.waitFor(() => expect(shell.invocations.length).toBeGreaterThan(0));
    await settle();
    expect(shell.invocations.map((call) => call.args)).toEqual([{ count: 6 }]);
  });

  it("ignores a refused send and tries the next figure", async () => {
    const { DesktopTrayCounter, shell } = await loadCounter(true, () => Promise.reject("no tray"));
    figure.value = 2;
    const view = render(<DesktopTrayCounter />);
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(1));
    figure.value = 1;
    view.rerender(<DesktopTrayCounter />);
    await vi.waitFor(() => expect(shell.invocations).toHaveLength(2));
    expect(shell.invocations.map((call) => call.args)).toEqual([{ count: 2 }, { count: 1 }]);
  });

  it("outside the shell sends nothing", async () => {
    const { DesktopTrayCounter, shell } = await loadCounter(false);
    figure.value = 4;
    render(<DesktopTrayCounter />);
    await settle();
    expect(shell.invocations).toEqual([]);
  });
});

describe("useCareDayKey", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("rolls to the new day within a minute of local midnight", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    vi.setSystemTime(new Date(2026, 2, 5, 23, 59, 30));
    const { useCareDayKey } = await import("@features/care/data/care-day-key");
    const { result } = renderHook(() => useCareDayKey());
    expect(result.current).toBe("2026-03-05");
    act(() => vi.advanceTimersByTime(60_000));
    expect(result.current).toBe("2026-03-06");
  });

  it("notices the new day at once when the window comes back", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    vi.setSystemTime(new Date(2026, 2, 5, 23, 59, 50));
    const { useCareDayKey } = await import("@features/care/data/care-day-key");
    const { result } = renderHook(() => useCareDayKey());
    vi.setSystemTime(new Date(2026, 2, 6, 7, 0, 0));
    act(() => {
      window.dispatchEvent(new Event("focus"));
    });
    expect(result.current).toBe("2026-03-06");
  });
});
