import type { SnoozeAction } from "./actions";

/** A `care_snoozes` row as the engine reads it. */
export interface CareSnoozeRow {
  specimen_id: string | null;
  action: string | null;
  snoozed_until: string | null;
}

/** Until when each scheduled care of one specimen is pushed back. */
export type CareSnoozeEntry = Readonly<Partial<Record<SnoozeAction, string>>>;

/** Specimen id to its snoozes. */
export type CareSnoozes = ReadonlyMap<string, CareSnoozeEntry>;

export const NO_SNOOZES: CareSnoozes = new Map();

const isSnoozeAction = (value: string | null): value is SnoozeAction =>
  value === "water" || value === "fertilizer" || value === "photo";

/** A snooze applies while its time is later than now; an expired row keeps only its count. */
export function isSnoozeActive(until: string | null | undefined, nowMs: number): boolean {
  return until ? Date.parse(until) > nowMs : false;
}

/** The snoozes still active now, by specimen. */
export function buildCareSnoozes(rows: readonly CareSnoozeRow[], nowMs: number): CareSnoozes {
  const snoozes = new Map<string, Partial<Record<SnoozeAction, string>>>();
  for (const row of rows) {
    if (!row.specimen_id || !isSnoozeAction(row.action)) continue;
    if (!isSnoozeActive(row.snoozed_until, nowMs)) continue;
    const entry = snoozes.get(row.specimen_id) ?? {};
    entry[row.action] = row.snoozed_until as string;
    snoozes.set(row.specimen_id, entry);
  }
  return snoozes;
}
