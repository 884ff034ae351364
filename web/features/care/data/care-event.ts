// One entry of a specimen's care history as the screens read it.

export interface CareEvent {
  id: string;
  specimenId: string;
  actionType: string;
  notes: string | null;
  details: Readonly<Record<string, unknown>>;
  createdAt: string;
}

export interface CareLogRow {
  id: string;
  specimen_id: string;
  action_type: string | null;
  notes?: string | null;
  details?: unknown;
  created_at: string;
}

const detailsOf = (value: unknown): Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : {};

export function careEventOf(row: CareLogRow): CareEvent {
  return {
    id: row.id,
    specimenId: row.specimen_id,
    actionType: row.action_type ?? "",
    notes: typeof row.notes === "string" ? row.notes : null,
    details: detailsOf(row.details),
    createdAt: row.created_at,
  };
}

/** Entries shown before the backend has them carry ids no stored row can have. */
export const OPTIMISTIC_ID_PREFIX = "optimistic-";

export const isOptimisticCareEvent = (event: CareEvent): boolean =>
  event.id.startsWith(OPTIMISTIC_ID_PREFIX);
