// The engine's three backend inputs: the care ledger, the active snoozes and today's plan. Each is
// one read for the whole collection, fresh for 30 s.
import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { selectPaged } from "@core/data/select-paged";
import { useQuery } from "@core/data/use-query";
import {
  buildCareLedger,
  ledgerWindowStart,
  type CareLedger,
  type CareLedgerRow,
} from "../engine/ledger";
import { buildCareSnoozes, type CareSnoozeRow, type CareSnoozes } from "../engine/snoozes";
import { buildCareDayPlan, type CareDayPlan, type CareDayPlanRow } from "../engine/day-plan";

/** The ledger's key is built here rather than in the shared table: only care reads and writes it. */
export const careLedgerKey = (userId: string | null | undefined) =>
  ["fh", "care-ledger", userId ?? "anon"] as const;

// The backend answers with the signed-in user's rows only, so the read names no user.
export async function fetchCareLedger(
  client: AppSupabaseClient,
  nowMs: number = Date.now(),
): Promise<CareLedger> {
  const since = ledgerWindowStart(nowMs);
  // Every row of the window: a ledger cut at one answer's rows would forget busy collections' care.
  const rows = await selectPaged<CareLedgerRow>(
    (first, last) =>
      client
        .from("care_logs")
        .select("specimen_id, action_type, created_at")
        .gte("created_at", since)
        .order("created_at", { ascending: false })
        .order("id", { ascending: false })
        .range(first, last),
    { maxRows: Number.POSITIVE_INFINITY },
  );
  return buildCareLedger(rows);
}

export async function fetchCareSnoozes(
  client: AppSupabaseClient,
  nowMs: number = Date.now(),
): Promise<CareSnoozes> {
  const { data, error } = await client
    .from("care_snoozes")
    .select("specimen_id, action, snoozed_until")
    .gt("snoozed_until", new Date(nowMs).toISOString());
  if (error) throw error;
  return buildCareSnoozes((data ?? []) as CareSnoozeRow[], nowMs);
}

export async function fetchCareDayPlan(client: AppSupabaseClient): Promise<CareDayPlan> {
  const { data, error } = await client.rpc("care_plan_today");
  if (error) throw error;
  return buildCareDayPlan(Array.isArray(data) ? (data as CareDayPlanRow[]) : []);
}

export function useCareLedger() {
  const userId = useAuth().user?.id;
  return useQuery({
    queryKey: careLedgerKey(userId),
    queryFn: async () => fetchCareLedger(await loadSupabaseClient()),
    enabled: Boolean(userId),
  });
}

export function useCareSnoozes() {
  const userId = useAuth().user?.id;
  return useQuery({
    queryKey: qk.careSnoozes(userId),
    queryFn: async () => fetchCareSnoozes(await loadSupabaseClient()),
    enabled: Boolean(userId),
  });
}

/** Keyed on the local day, so the plan is asked again when the day turns. */
export function useCareDayPlan(dayKey: string) {
  const userId = useAuth().user?.id;
  return useQuery({
    queryKey: qk.careDayPlan(userId, dayKey),
    queryFn: async () => fetchCareDayPlan(await loadSupabaseClient()),
    enabled: Boolean(userId),
  });
}
