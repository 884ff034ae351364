// The cache entries care writes touch, and the prefixes that reach every user's entry of a kind.
import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { qk } from "@core/data/query-keys";

export const SANCTUARY_PREFIX = ["fh", "sanctuary"] as const;
export const CARE_LEDGER_PREFIX = ["fh", "care-ledger"] as const;
export const NOTIFICATIONS_PREFIX = ["fh", "notifications"] as const;
export const ENVIRONMENT_PREFIX = ["fh", "environment"] as const;
export const CARE_SNOOZES_PREFIX = ["fh", "care-snoozes"] as const;

/** Every page of one specimen's care history. */
export const careEventsPrefix = (specimenId: string) => ["fh", "care-events", specimenId] as const;

/** What a care log or its removal changes, whether it went through or not. */
export const afterCareLogKeys = (specimenId: string): QueryKey[] => [
  careEventsPrefix(specimenId),
  qk.specimen(specimenId),
  CARE_LEDGER_PREFIX,
  qk.soilChecks(specimenId),
  SANCTUARY_PREFIX,
];

/** What the model's re-run changes. */
export const afterCalibrationKeys = (specimenId: string): QueryKey[] => [
  qk.digitalShadow(specimenId),
  qk.specimen(specimenId),
  SANCTUARY_PREFIX,
];

export const refresh = (queryClient: QueryClient, keys: readonly QueryKey[]): Promise<void> =>
  Promise.all(keys.map((queryKey) => queryClient.invalidateQueries({ queryKey }))).then(
    () => undefined,
  );
