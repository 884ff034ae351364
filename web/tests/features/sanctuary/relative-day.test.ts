import { describe, expect, it } from "vitest";
import { SANCTUARY_LABELS } from "@features/sanctuary/model/labels";
import { formatRelativeShort } from "@features/sanctuary/model/relative-day";
import { dayAt, NOW } from "./fixtures";

describe("formatRelativeShort", () => {
  it.each([
    [dayAt(0, 0), "today"],
    [dayAt(0, 23), "today"],
    [dayAt(1, 0), "tomorrow"],
    [dayAt(-1, 23), "yesterday"],
    [dayAt(4), "in 4d"],
    [dayAt(-12), "12d ago"],
    [null, "—"],
    ["not a date", "—"],
  ])("%s is %s", (iso, text) => {
    expect(formatRelativeShort(iso, SANCTUARY_LABELS.relative, NOW)).toBe(text);
  });
});
