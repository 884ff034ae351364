import { LEDGER_KEYS, type LedgerKey } from "./actions";
import { DAY_MS } from "./dates";
import { entryTimesOf } from "./prepared";

/** How far back the ledger reads the care log. */
export const LEDGER_WINDOW_DAYS = 180;

/** A `care_logs` row as the ledger reads it. */
export interface CareLedgerRow {
  specimen_id: string | null;
  action_type: string | null;
  created_at: string | null;
}

/** The latest logged time of each kind of care for one specimen. */
export type CareLedgerEntry = Readonly<Partial<Record<LedgerKey, string>>>;

/** Specimen id to its latest care times. */
export type CareLedger = ReadonlyMap<string, CareLedgerEntry>;

export const EMPTY_LEDGER: CareLedger = new Map();

const isLedgerKey = (value: string | null): value is LedgerKey =>
  LEDGER_KEYS.includes(value as LedgerKey);

/** The ledger from care-log rows read newest first: the first time seen is the latest. */
export function buildCareLedger(rows: readonly CareLedgerRow[]): CareLedger {
  const ledger = new Map<string, Partial<Record<LedgerKey, string>>>();
  for (const row of rows) {
    if (!row.specimen_id || !row.created_at || !isLedgerKey(row.action_type)) continue;
    let entry = ledger.get(row.specimen_id);
    if (!entry) {
      entry = {};
      ledger.set(row.specimen_id, entry);
    }
    entry[row.action_type] ??= row.created_at;
  }
  // Each kept time is read as an instant here, once per read of the log, rather than again by the
  // first derivation after every refetch.
  for (const entry of ledger.values()) entryTimesOf(entry);
  return ledger;
}

/** Where the ledger's read of the care log starts. */
export const ledgerWindowStart = (nowMs: number): string =>
  new Date(nowMs - LEDGER_WINDOW_DAYS * DAY_MS).toISOString();
