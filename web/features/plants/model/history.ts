/** A care log as the summary reads it. */
export interface HistoryEntry {
  action_type?: string | null;
  created_at?: string | null;
}

export interface SpecimenHistory {
  /** One count per day of the window, the last being today. */
  dailyCounts: number[];
  totalEvents: number;
  byAction: Record<string, number>;
  lastEvent: string | null;
  activeDays: number;
}

const DAY_MS = 86_400_000;

function localMidnight(nowMs: number, daysBack = 0): Date {
  const midnight = new Date(nowMs);
  midnight.setHours(0, 0, 0, 0);
  // The calendar, not a count of milliseconds: a day across a clock change is not 24 hours.
  midnight.setDate(midnight.getDate() - daysBack);
  return midnight;
}

/** Local midnight of the window's first day: what the care-log read starts at. */
export function historyWindowStart(windowDays: number, nowMs: number = Date.now()): Date {
  return localMidnight(nowMs, windowDays - 1);
}

/** Counts care logs per local day over the last `windowDays` days, today last. */
export function summariseHistory(
  entries: readonly HistoryEntry[],
  windowDays: number,
  nowMs: number = Date.now(),
): SpecimenHistory {
  const dailyCounts = new Array<number>(windowDays).fill(0);
  const byAction: Record<string, number> = {};
  const todayMs = localMidnight(nowMs).getTime();
  let totalEvents = 0;
  let lastEvent: string | null = null;
  for (const entry of entries) {
    const at = entry.created_at ? Date.parse(entry.created_at) : Number.NaN;
    if (Number.isNaN(at)) continue;
    // Midnight to midnight, counted on the calendar: a day across a clock change is 23 or 25
    // hours long, and dividing by 24 would move a late-evening entry to the next day.
    const slot = windowDays - 1 + Math.round((localMidnight(at).getTime() - todayMs) / DAY_MS);
    if (slot < 0 || slot >= windowDays) continue;
    dailyCounts[slot] = (dailyCounts[slot] ?? 0) + 1;
    totalEvents += 1;
    const action = entry.action_type || "unknown";
    byAction[action] = (byAction[action] ?? 0) + 1;
    if (lastEvent === null || (entry.created_at as string) > lastEvent)
      lastEvent = entry.created_at as string;
  }
  return {
    dailyCounts,
    totalEvents,
    byAction,
    lastEvent,
    activeDays: dailyCounts.filter((count) => count > 0).length,
  };
}
