import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startCountdown } from "@core/toasts/countdown";
import { addToast, TOAST_MAX_VISIBLE, type Toast } from "@core/toasts/toast-model";
import { announcementFor, shouldFocusMain } from "@frame/navigation/route-focus";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  document.body.innerHTML = "";
});

const toast = (id: number, leaving = false): Toast => ({
  id,
  tone: "info",
  title: `t${id}`,
  leaving,
});

describe("the toast stack", () => {
  it("puts a new toast on top and starts the exit of the oldest past three", () => {
    let stack: Toast[] = [];
    for (let id = 1; id <= 4; id += 1) stack = addToast(stack, toast(id));
    expect(stack.map((item) => [item.id, item.leaving])).toEqual([
      [4, false],
      [3, false],
      [2, false],
      [1, true],
    ]);
    expect(stack.filter((item) => !item.leaving)).toHaveLength(TOAST_MAX_VISIBLE);
    stack = addToast(stack, toast(5));
    expect(stack.map((item) => [item.id, item.leaving])).toEqual([
      [5, false],
      [4, false],
      [3, false],
      [2, true],
      [1, true],
    ]);
  });
});

describe("the toast countdown", () => {
  it("ends after its duration", () => {
    const done = vi.fn();
    startCountdown(6000, done);
    vi.advanceTimersByTime(5999);
    expect(done).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(done).toHaveBeenCalledOnce();
  });

  it("pauses for every reason at once and resumes with the time that was left", () => {
    const done = vi.fn();
    const clock = startCountdown(6000, done);
    vi.advanceTimersByTime(4000);
    clock.pause("hover");
    clock.pause("focus");
    vi.advanceTimersByTime(60_000);
    clock.resume("hover");
    vi.advanceTimersByTime(60_000);
    expect(done).not.toHaveBeenCalled();
    clock.resume("focus");
    vi.advanceTimersByTime(1999);
    expect(done).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(done).toHaveBeenCalledOnce();
  });

  it("never ends with a duration of 0, and not after a resume without a pause", () => {
    const done = vi.fn();
    const clock = startCountdown(0, done);
    clock.resume("hover");
    vi.advanceTimersByTime(3_600_000);
    expect(done).not.toHaveBeenCalled();
  });
});

describe("focus after a route change", () => {
  const setUp = () => {
    document.body.innerHTML = `<button id="outside">x</button>
      <main id="main"><button id="inside">y</button></main>
      <div role="dialog"><button id="in-dialog">z</button></div>`;
    const byId = (id: string) => document.getElementById(id)!;
    return {
      main: byId("main"),
      outside: byId("outside"),
      inside: byId("inside"),
      dialog: byId("in-dialog"),
    };
  };

  it.each([
    ["focus stayed outside the main region", "outside", "outside", true],
    ["focus stayed on the page body", "body", "body", true],
    ["focus is already inside the main region", "inside", "inside", false],
    ["focus moved since the change", "outside", "body", false],
    ["focus sits in a dialog", "dialog", "dialog", false],
  ])("when %s: %s", (_, atChange, now, moves) => {
    const elements = setUp();
    const pick = (name: string) =>
      name === "body" ? document.body : elements[name as "outside" | "inside" | "dialog"];
    expect(shouldFocusMain(elements.main, pick(atChange), pick(now))).toBe(moves);
  });

  it.each([
    ["Sensors · Fernholt", "Sensors"],
    ["Profile · Settings", "Profile"],
    ["Brief", "Brief"],
  ])("announces %s as %s", (title, spoken) => {
    expect(announcementFor(title)).toBe(spoken);
  });
});
