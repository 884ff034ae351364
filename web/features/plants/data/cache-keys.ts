// Prefixes that reach every user's and every page's entry of a kind, for writes that change them all.
export const SANCTUARY_PREFIX = ["fh", "sanctuary"] as const;
export const ARCHIVED_PREFIX = ["fh", "archived"] as const;
export const NOTIFICATIONS_PREFIX = ["fh", "notifications"] as const;
export const ENVIRONMENT_PREFIX = ["fh", "environment"] as const;
export const CARE_LEDGER_PREFIX = ["fh", "care-ledger"] as const;

/** Every page of one specimen's care timeline. */
export const careEventsPrefix = (specimenId: string) => ["fh", "care-events", specimenId] as const;
