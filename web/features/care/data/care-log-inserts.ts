// The rows one care log writes: the entry itself and, for a liquid feed, the watering it came with.
import { toDbActionType } from "./care-log-names";

/** What a caller asks to log. `actionType` may be an engine or a stored name. */
export interface CareLogVariables {
  plantId: string;
  actionType: string;
  notes?: string | null;
  details?: Record<string, unknown>;
  /** ISO time of care done earlier; absent, the backend stamps now. */
  loggedAt?: string;
  /** The entry was composed from a button rather than typed. */
  generated?: boolean;
  /** Also log the watering that this care included. */
  alsoWater?: boolean;
}

export interface CareLogInsert {
  specimen_id: string;
  action_type: string;
  notes: string | null;
  details?: Record<string, unknown>;
  created_at?: string;
}

export const COMPANION_WATER_DETAILS = { with_feed: true } as const;

export function buildCareLogInserts(variables: CareLogVariables): CareLogInsert[] {
  const actionType = toDbActionType(variables.actionType);
  const details: Record<string, unknown> = { ...variables.details };
  if (variables.generated) details.generated = true;
  const when = variables.loggedAt ? { created_at: variables.loggedAt } : {};
  const primary: CareLogInsert = {
    specimen_id: variables.plantId,
    action_type: actionType,
    notes: variables.notes ?? null,
    ...(Object.keys(details).length > 0 ? { details } : {}),
    ...when,
  };
  if (!variables.alsoWater || actionType === "water") return [primary];
  return [
    primary,
    {
      specimen_id: variables.plantId,
      action_type: "water",
      notes: null,
      details: { ...COMPANION_WATER_DETAILS },
      ...when,
    },
  ];
}
