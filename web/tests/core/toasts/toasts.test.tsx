import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useOutcomeToast } from "@core/toasts/toast-context";
import type { ToastOptions } from "@core/toasts/toast-model";
import { ToastProvider } from "@core/toasts/toast-provider";

function Show({ toasts }: { toasts: ToastOptions[] }) {
  const toast = useOutcomeToast();
  useEffect(() => toasts.forEach((options) => toast.show(options)), [toast, toasts]);
  return null;
}

const renderToasts = (toasts: ToastOptions[]) =>
  render(
    <ToastProvider>
      <Show toasts={toasts} />
    </ToastProvider>,
  );

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("toasts", () => {
  it("announces a destructive toast as an alert and others politely", () => {
    renderToasts([
      { tone: "destructive", title: "Couldn't save." },
      { tone: "success", title: "Saved." },
    ]);
    expect(screen.getByRole("alert").textContent).toContain("Couldn't save.");
    expect(screen.getByRole("status").textContent).toContain("Saved.");
  });

  it("leaves after six seconds, but not while the pointer rests on it", () => {
    renderToasts([{ tone: "info", title: "Watering logged." }]);
    const toast = screen.getByRole("status");
    act(() => vi.advanceTimersByTime(3000));
    fireEvent.pointerEnter(toast);
    act(() => vi.advanceTimersByTime(60_000));
    expect(screen.queryByText("Watering logged.")).not.toBeNull();
    fireEvent.pointerLeave(toast);
    act(() => vi.advanceTimersByTime(3000 + 200));
    expect(screen.queryByText("Watering logged.")).toBeNull();
  });

  it("runs its action and closes; every toast can be dismissed", () => {
    const undo = vi.fn();
    renderToasts([
      { tone: "info", title: "Archived.", actionLabel: "Undo", onAction: undo, durationMs: 0 },
      { tone: "info", title: "Other.", durationMs: 0 },
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Undo" }));
    expect(undo).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByText("Archived.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByText("Other.")).toBeNull();
  });

  it("keeps three on screen: a fourth sends the oldest away", () => {
    renderToasts(
      ["One", "Two", "Three", "Four"].map((title) => ({
        tone: "info" as const,
        title,
        durationMs: 0,
      })),
    );
    act(() => vi.advanceTimersByTime(200));
    expect(
      screen.getAllByRole("status").map((toast) => toast.textContent?.replace("Dismiss", "")),
    ).toEqual(["Four", "Three", "Two"]);
  });
});
