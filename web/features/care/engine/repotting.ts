import { DAY_MS } from "./dates";

/** How long a logged repot answers the model's call for one. */
export const REPOT_LOG_GRACE_DAYS = 180;

/**
 * The model asks for a repot until one is logged. A photo diagnosis after the last repot that
 * still asks overrides the log; without one, a repot older than the grace period no longer
 * answers.
 */
export function isRepottingDue(
  shadow: Readonly<Record<string, unknown>>,
  lastRepot: string | null | undefined,
  nowMs: number,
): boolean {
  if (shadow.repotting_needed !== true) return false;
  const repotMs = lastRepot ? Date.parse(lastRepot) : Number.NaN;
  if (Number.isNaN(repotMs)) return true;
  const doctorAt = shadow.last_doctor_at;
  const doctorMs = typeof doctorAt === "string" ? Date.parse(doctorAt) : Number.NaN;
  if (!Number.isNaN(doctorMs)) return repotMs <= doctorMs;
  return nowMs - repotMs > REPOT_LOG_GRACE_DAYS * DAY_MS;
}
