// Logging care: the rows go in one request, so the entry and the watering a liquid feed brings
// are written together or not at all. The history and the ledger show the log at once, and get
// their earlier state back when it fails.
import type { QueryClient } from "@tanstack/react-query";
import { useAuth } from "@features/auth";
import { currentSession } from "@core/data/current-session";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { LEDGER_KEYS, type LedgerKey } from "../engine/actions";
import type { CareLedger } from "../engine/ledger";
import {
  afterCalibrationKeys,
  afterCareLogKeys,
  NOTIFICATIONS_PREFIX,
  refresh,
} from "./care-cache-keys";
import { careEventOf, OPTIMISTIC_ID_PREFIX, type CareEvent, type CareLogRow } from "./care-event";
import { careEventsKey, type CareEventPages } from "./care-events";
import {
  buildCareLogInserts,
  COMPANION_WATER_DETAILS,
  type CareLogInsert,
  type CareLogVariables,
} from "./care-log-inserts";
import { isModelInert, toNotificationType } from "./care-log-names";
import { careLedgerKey } from "./care-reads";
import { markCareNotificationsRead, recalibrate } from "./care-side-effects";
import { deleteCareLogs } from "./remove-care-logs";

export const LOG_CARE_MUTATION_KEY = ["fh", "mutation", "log-care"] as const;

export interface LoggedCare {
  log: CareEvent;
  /** Rows written with it, removed with it on undo. */
  companionLogIds: string[];
}

/** Inserts the rows of one log and reads them back. */
export async function insertCareLogs(
  client: AppSupabaseClient,
  inserts: readonly CareLogInsert[],
): Promise<LoggedCare> {
  const { data, error } = await client
    .from("care_logs")
    .insert([...inserts])
    .select("*");
  if (error) throw error;
  const rows = (data ?? []) as CareLogRow[];
  const primary = rows.find((row) => row.action_type === inserts[0]?.action_type);
  if (!primary) {
    // A companion without its entry would be a half-written log: it goes too.
    if (rows.length > 0)
      await deleteCareLogs(
        client,
        rows[0]!.id,
        rows.slice(1).map((row) => row.id),
      );
    throw new Error("care log insert returned no row");
  }
  return {
    log: careEventOf(primary),
    companionLogIds: rows.filter((row) => row !== primary).map((row) => row.id),
  };
}

/** The entries the history shows before the backend answers: the log, then its watering. */
export function optimisticCareEvents(
  inserts: readonly CareLogInsert[],
  nowMs: number,
): CareEvent[] {
  const id = `${OPTIMISTIC_ID_PREFIX}${nowMs}`;
  const at = new Date(nowMs).toISOString();
  return inserts.map((row, index) => ({
    id: index === 0 ? id : `${id}-water`,
    specimenId: row.specimen_id,
    actionType: row.action_type,
    notes: row.notes,
    details: index === 0 ? (row.details ?? {}) : COMPANION_WATER_DETAILS,
    createdAt: row.created_at ?? at,
  }));
}

/** The ledger with these rows' care as the latest, unless later care is already there. */
export function ledgerWithLogs(
  ledger: CareLedger,
  inserts: readonly CareLogInsert[],
  nowMs: number,
): CareLedger {
  const next = new Map(ledger);
  for (const row of inserts) {
    if (!LEDGER_KEYS.includes(row.action_type as LedgerKey)) continue;
    const key = row.action_type as LedgerKey;
    const at = row.created_at ?? new Date(nowMs).toISOString();
    const entry = next.get(row.specimen_id) ?? {};
    const known = entry[key];
    if (!known || Date.parse(known) < Date.parse(at))
      next.set(row.specimen_id, { ...entry, [key]: at });
  }
  return next;
}

interface LogCareContext {
  restore(): void;
}

function showOptimistically(
  queryClient: QueryClient,
  userId: string | undefined,
  inserts: readonly CareLogInsert[],
): LogCareContext {
  const nowMs = Date.now();
  const specimenId = inserts[0]!.specimen_id;
  const eventsKey = careEventsKey(specimenId);
  const ledgerKey = careLedgerKey(userId);
  const events = queryClient.getQueryData<CareEventPages>(eventsKey);
  const ledger = queryClient.getQueryData<CareLedger>(ledgerKey);
  if (events && events.pages.length > 0) {
    const [head = [], ...rest] = events.pages;
    queryClient.setQueryData<CareEventPages>(eventsKey, {
      ...events,
      pages: [[...optimisticCareEvents(inserts, nowMs), ...head], ...rest],
    });
  }
  if (ledger) queryClient.setQueryData(ledgerKey, ledgerWithLogs(ledger, inserts, nowMs));
  return {
    restore() {
      if (events) queryClient.setQueryData(eventsKey, events);
      if (ledger) queryClient.setQueryData(ledgerKey, ledger);
    },
  };
}

export function useLogCare() {
  const queryClient = useQueryClient();
  const userId = useAuth().user?.id;
  return useMutation<LoggedCare, Error, CareLogVariables, LogCareContext>({
    mutationKey: LOG_CARE_MUTATION_KEY,
    onMutate: async (variables) => {
      const inserts = buildCareLogInserts(variables);
      await queryClient.cancelQueries({ queryKey: careEventsKey(variables.plantId) });
      await queryClient.cancelQueries({ queryKey: careLedgerKey(userId) });
      return showOptimistically(queryClient, userId, inserts);
    },
    mutationFn: async (variables) =>
      insertCareLogs(await loadSupabaseClient(), buildCareLogInserts(variables)),
    onSuccess: (logged, variables) => {
      void followCareLog(queryClient, variables, logged);
    },
    onError: (_error, _variables, context) => context?.restore(),
    onSettled: (_logged, _error, variables) =>
      refresh(queryClient, afterCareLogKeys(variables.plantId)),
  });
}

/** Reminders answered and the model re-run, neither awaited by the log nor able to fail it. */
async function followCareLog(
  queryClient: QueryClient,
  variables: CareLogVariables,
  logged: LoggedCare,
): Promise<void> {
  const client = await loadSupabaseClient();
  const session = await currentSession();
  const actionType = logged.log.actionType;
  const types = [toNotificationType(actionType)];
  if (logged.companionLogIds.length > 0 && !types.includes("water")) types.push("water");
  const marked = session
    ? markCareNotificationsRead(client, session.userId, variables.plantId, types)
        .catch(() => undefined)
        .then(() => refresh(queryClient, [NOTIFICATIONS_PREFIX]))
    : Promise.resolve();
  const calibrated = isModelInert(actionType)
    ? Promise.resolve()
    : recalibrate(session, variables.plantId).then((ran) =>
        ran ? refresh(queryClient, afterCalibrationKeys(variables.plantId)) : undefined,
      );
  await Promise.all([marked, calibrated]);
}
