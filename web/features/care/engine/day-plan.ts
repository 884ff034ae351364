import type { SnoozeAction } from "./actions";

/** A row of the backend's `care_plan_today`, as it arrives. */
export interface CareDayPlanRow {
  out_specimen_id: unknown;
  out_action: unknown;
  out_eff_next?: unknown;
  out_days_overdue?: unknown;
}

export interface CarePlanEntry {
  specimenId: string;
  action: SnoozeAction;
  effectiveNext: string | null;
  daysOverdue: number;
}

export interface CareDayPlan {
  rows: readonly CarePlanEntry[];
  /** `carePlanKey` of every row: what today's plan lets the page call due today. */
  keys: ReadonlySet<string>;
}

/** The plan's key of a specimen's care: the id, a colon and the plan action. */
export const carePlanKey = (specimenId: string, action: SnoozeAction): string =>
  `${specimenId}:${action}`;

const isPlanAction = (value: unknown): value is SnoozeAction =>
  value === "water" || value === "fertilizer" || value === "photo";

export function buildCareDayPlan(rows: readonly CareDayPlanRow[]): CareDayPlan {
  const kept: CarePlanEntry[] = [];
  const keys = new Set<string>();
  for (const row of rows) {
    if (typeof row.out_specimen_id !== "string" || !isPlanAction(row.out_action)) continue;
    const overdue = Number(row.out_days_overdue ?? 0);
    kept.push({
      specimenId: row.out_specimen_id,
      action: row.out_action,
      effectiveNext: typeof row.out_eff_next === "string" ? row.out_eff_next : null,
      daysOverdue: Number.isFinite(overdue) ? overdue : 0,
    });
    keys.add(carePlanKey(row.out_specimen_id, row.out_action));
  }
  return { rows: kept, keys };
}
