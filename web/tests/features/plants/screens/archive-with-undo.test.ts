import { describe, expect, it, vi } from "vitest";
import type { ToastOptions } from "@core/toasts/toast-model";
import { archiveWithUndo } from "@features/plants";
import { ENGLISH_SPECIMENS_TEXT } from "@features/plants/screens/use-specimens-text";

const FERN = { id: "s-1", name: "Fern" };

function parts(outcome: { archive?: boolean; restore?: boolean } = {}) {
  const steps: string[] = [];
  const toasts: ToastOptions[] = [];
  return {
    steps,
    toasts,
    parts: {
      archive: vi.fn(async () => {
        steps.push("archive");
        if (outcome.archive === false) throw new Error("refused");
      }),
      restore: vi.fn(async () => {
        steps.push("restore");
        if (outcome.restore === false) throw new Error("refused");
      }),
      leave: () => steps.push("leave"),
      notify: (toast: ToastOptions) => {
        steps.push(`toast:${toast.title}`);
        toasts.push(toast);
      },
      text: ENGLISH_SPECIMENS_TEXT,
    },
  };
}

const settle = () => new Promise((done) => setTimeout(done, 0));

describe("archiving with undo", () => {
  it("stays on the screen and says so when the archive fails", async () => {
    const run = parts({ archive: false });
    expect(await archiveWithUndo(FERN, run.parts)).toBe(false);
    expect(run.steps).toEqual(["archive", "toast:Couldn’t archive this specimen. Try again."]);
    expect(run.toasts[0]?.tone).toBe("destructive");
  });

  it("leaves the screen, then offers to undo, which restores", async () => {
    const run = parts();
    expect(await archiveWithUndo(FERN, run.parts)).toBe(true);
    expect(run.steps).toEqual(["archive", "leave", "toast:Specimen archived"]);
    const [archived] = run.toasts;
    expect(archived).toMatchObject({
      tone: "success",
      message:
        "Fern is in your Archive. Reminders stop, and it is deleted after 30 days unless you restore it.",
      actionLabel: "Undo",
    });
    archived?.onAction?.();
    await settle();
    expect(run.parts.restore).toHaveBeenCalledWith("s-1");
    expect(run.toasts[1]).toMatchObject({
      title: "Specimen restored",
      message: "Fern is back in your sanctuary.",
    });
  });

  it("says so when the undo fails", async () => {
    const run = parts({ restore: false });
    await archiveWithUndo(FERN, run.parts);
    run.toasts[0]?.onAction?.();
    await settle();
    expect(run.toasts[1]).toEqual({
      tone: "destructive",
      title: "Couldn't restore this specimen. Try again.",
    });
  });
});
