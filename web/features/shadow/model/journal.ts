// A specimen's journal: its care log and its heat and frost alerts, newest first.

export const JOURNAL_LIMIT = 20;
export const JOURNAL_PREVIEW = 4;
export const JOURNAL_ALERT_TYPES = ["heatwave", "frost"] as const;

/** Only everyday care can be taken back from the journal; repots and diagnoses stay. */
const DELETABLE_ACTIONS: readonly string[] = ["water", "fertilize", "rotate", "mist"];

export interface JournalCareLog {
  id: string;
  action_type: string | null;
  notes?: string | null;
  created_at: string | null;
  details?: unknown;
}

export interface JournalAlert {
  id: string;
  type: string;
  title: string | null;
  message: string | null;
  severity: string | null;
  created_at: string | null;
}

export type JournalEntry =
  | {
      kind: "care";
      id: string;
      at: string;
      log: JournalCareLog;
      deletable: boolean;
      frame: boolean;
    }
  | { kind: "alert"; id: string; at: string; alert: JournalAlert };

const instant = (at: string | null) => (at ? Date.parse(at) : Number.NaN);

function isFrame(log: JournalCareLog): boolean {
  const details = log.details;
  return (
    log.action_type === "photo" ||
    (typeof details === "object" &&
      details !== null &&
      typeof (details as { frame_url?: unknown }).frame_url === "string")
  );
}

/** Both sources merged newest first, at most 20; entries without a readable time are left out. */
export function buildJournalEntries(
  logs: readonly JournalCareLog[],
  alerts: readonly JournalAlert[],
  limit = JOURNAL_LIMIT,
): JournalEntry[] {
  const entries: JournalEntry[] = [];
  for (const log of logs) {
    if (Number.isNaN(instant(log.created_at))) continue;
    entries.push({
      kind: "care",
      id: log.id,
      at: log.created_at as string,
      log,
      deletable: DELETABLE_ACTIONS.includes(log.action_type ?? ""),
      frame: isFrame(log),
    });
  }
  for (const alert of alerts) {
    if (Number.isNaN(instant(alert.created_at))) continue;
    entries.push({ kind: "alert", id: alert.id, at: alert.created_at as string, alert });
  }
  return entries.sort((a, b) => instant(b.at) - instant(a.at)).slice(0, limit);
}

/** The 14-day counts by action, most frequent first. */
export function journalCounts(byAction: Readonly<Record<string, number>>): [string, number][] {
  return Object.entries(byAction).sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0]));
}
