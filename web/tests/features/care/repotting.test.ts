import { describe, expect, it } from "vitest";
import { isRepottingDue } from "@features/care";
import { ms, plusDays } from "./fixtures";

const NOW = "2026-06-10T12:00:00Z";

describe("isRepottingDue", () => {
  it.each([
    ["the model does not ask", { repotting_needed: false }, null, false],
    ["the model asks in words only", { repotting_needed: "true" }, null, false],
    ["asked and never repotted", { repotting_needed: true }, null, true],
    ["asked and the repot unreadable", { repotting_needed: true }, "recently", true],
    ["repotted 180 days ago", { repotting_needed: true }, plusDays(NOW, -180), false],
    ["repotted 181 days ago", { repotting_needed: true }, plusDays(NOW, -181), true],
    [
      "a diagnosis after the repot still asks",
      { repotting_needed: true, last_doctor_at: plusDays(NOW, -2) },
      plusDays(NOW, -10),
      true,
    ],
    [
      "a repot after the last diagnosis answers it",
      { repotting_needed: true, last_doctor_at: plusDays(NOW, -10) },
      plusDays(NOW, -2),
      false,
    ],
    [
      "a diagnosis in the same instant as the repot still asks",
      { repotting_needed: true, last_doctor_at: plusDays(NOW, -2) },
      plusDays(NOW, -2),
      true,
    ],
    [
      "an unreadable diagnosis time falls back to the grace period",
      { repotting_needed: true, last_doctor_at: "n/a" },
      plusDays(NOW, -10),
      false,
    ],
  ])("%s", (_, shadow, lastRepot, due) => {
    expect(isRepottingDue(shadow, lastRepot, ms(NOW))).toBe(due);
  });
});
