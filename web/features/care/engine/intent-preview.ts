// What a change of growth intent would do to the collection, for the preferences screen.
import type { CareIntent } from "@features/account";
import type { Specimen } from "@features/plants";
import {
  intentInputOf,
  intentSchedule,
  roundCareDays,
  type IntentInput,
  type IntentOverride,
  type IntentSchedule,
} from "./intent";

export interface IntervalChange {
  from: number | null;
  to: number | null;
}

export interface IntentPreviewRow {
  id: string;
  name: string | null;
  water: IntervalChange;
  feed: IntervalChange;
  photo: IntervalChange;
  override: IntentOverride | null;
  changed: boolean;
}

export interface IntentPreview {
  rows: IntentPreviewRow[];
  /** How many plants the rows leave out. */
  more: number;
}

function intervals(input: IntentInput, schedule: IntentSchedule) {
  const cycle = input.wateringCycleDays;
  return {
    water: roundCareDays(cycle !== null && cycle > 0 ? cycle + schedule.wateringShiftDays : null),
    feed: roundCareDays(schedule.fertilizingIntervalDays),
    photo: roundCareDays(schedule.photoIntervalDays),
  };
}

// Rows that change first, then those an override keeps on schedule, then the rest.
const groupOf = (row: IntentPreviewRow) => (row.changed ? 0 : row.override ? 1 : 2);

export function intentPreviewRows(
  specimens: readonly Specimen[],
  careIntent: CareIntent,
  nowMs: number,
  limit = 3,
): IntentPreview {
  const maintain: CareIntent = { ...careIntent, intent: "maintain" };
  const rows = specimens.map((specimen): IntentPreviewRow => {
    const input = intentInputOf(specimen);
    const chosen = intentSchedule(input, careIntent, nowMs);
    const from = intervals(input, intentSchedule(input, maintain, nowMs));
    const to = intervals(input, chosen);
    return {
      id: specimen.id,
      name: specimen.name ?? specimen.species,
      water: { from: from.water, to: to.water },
      feed: { from: from.feed, to: to.feed },
      photo: { from: from.photo, to: to.photo },
      override: chosen.override,
      changed: from.water !== to.water || from.feed !== to.feed || from.photo !== to.photo,
    };
  });
  rows.sort((a, b) => groupOf(a) - groupOf(b) || (a.name ?? "").localeCompare(b.name ?? ""));
  return { rows: rows.slice(0, limit), more: Math.max(0, rows.length - limit) };
}
