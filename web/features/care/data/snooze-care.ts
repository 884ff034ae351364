// Pushing scheduled care back, and taking the push back. A snooze row counts how often the user
// has pushed this care back, net of undos; the upsert keeps it one row per specimen and action.
import type { QueryClient } from "@tanstack/react-query";
import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { currentSession } from "@core/data/current-session";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { DAY_MS } from "../engine/dates";
import type { SnoozeAction } from "../engine/actions";
import type { CareSnoozes } from "../engine/snoozes";
import {
  afterCalibrationKeys,
  CARE_SNOOZES_PREFIX,
  NOTIFICATIONS_PREFIX,
  SANCTUARY_PREFIX,
  refresh,
} from "./care-cache-keys";
import { markCareNotificationsRead, recalibrate } from "./care-side-effects";

export const SNOOZE_DAYS = [1, 3, 7] as const;
export type SnoozeDays = (typeof SNOOZE_DAYS)[number];

export interface SnoozeCareInput {
  specimenId: string;
  action: SnoozeAction;
  days: number;
}

export interface UnsnoozeCareInput {
  specimenId: string;
  action: SnoozeAction;
  /** The snooze time that was active before the one being undone, if any. */
  previousUntil: string | null;
}

interface SkipCountRow {
  skip_count: unknown;
}

const countOf = (row: SkipCountRow | null): number | null => {
  if (!row) return null;
  const count = Number(row.skip_count);
  return Number.isFinite(count) ? count : 0;
};

async function readSkipCount(
  client: AppSupabaseClient,
  specimenId: string,
  action: SnoozeAction,
): Promise<number | null> {
  const { data, error } = await client
    .from("care_snoozes")
    .select("skip_count")
    .eq("specimen_id", specimenId)
    .eq("action", action)
    .maybeSingle();
  if (error) throw error;
  return countOf(data as SkipCountRow | null);
}

/** Writes the snooze and answers its new `snoozed_until`. */
export async function snoozeCare(
  client: AppSupabaseClient,
  { specimenId, action, days }: SnoozeCareInput,
  nowMs: number = Date.now(),
): Promise<string> {
  const now = new Date(nowMs).toISOString();
  const until = new Date(nowMs + days * DAY_MS).toISOString();
  const skipCount = ((await readSkipCount(client, specimenId, action)) ?? 0) + 1;
  const { error } = await client.from("care_snoozes").upsert(
    {
      specimen_id: specimenId,
      action,
      snoozed_until: until,
      skip_count: skipCount,
      last_snoozed_at: now,
      updated_at: now,
    },
    { onConflict: "specimen_id,action" },
  );
  if (error) throw error;
  return until;
}

export type UnsnoozePlan =
  | { kind: "nothing" }
  | { kind: "delete" }
  | { kind: "update"; skipCount: number; snoozedUntil: string; updatedAt: string };

/** What undoing one push does to the row, given the count it holds now (null: no row). */
export function unsnoozePlan(
  skipCount: number | null,
  previousUntil: string | null,
  nowMs: number,
): UnsnoozePlan {
  if (skipCount === null) return { kind: "nothing" };
  const next = Math.max(0, skipCount - 1);
  if (next === 0) return { kind: "delete" };
  const now = new Date(nowMs).toISOString();
  return { kind: "update", skipCount: next, snoozedUntil: previousUntil ?? now, updatedAt: now };
}

export async function unsnoozeCare(
  client: AppSupabaseClient,
  { specimenId, action, previousUntil }: UnsnoozeCareInput,
  nowMs: number = Date.now(),
): Promise<void> {
  const plan = unsnoozePlan(await readSkipCount(client, specimenId, action), previousUntil, nowMs);
  if (plan.kind === "nothing") return;
  const table = client.from("care_snoozes");
  const write =
    plan.kind === "delete"
      ? table.delete()
      : table.update({
          skip_count: plan.skipCount,
          snoozed_until: plan.snoozedUntil,
          updated_at: plan.updatedAt,
        });
  const { data, error } = await write
    .eq("specimen_id", specimenId)
    .eq("action", action)
    .select("specimen_id");
  if (error) throw error;
  if ((data ?? []).length === 0)
    throw new Error(`snooze ${specimenId}/${action} was not undone (no row matched under RLS)`);
}

/** The snoozes with one more, so the task it pushes back leaves every view at once. */
export function snoozesWith(
  snoozes: CareSnoozes,
  specimenId: string,
  action: SnoozeAction,
  until: string,
): CareSnoozes {
  const next = new Map(snoozes);
  next.set(specimenId, { ...snoozes.get(specimenId), [action]: until });
  return next;
}

interface SnoozeContext {
  restore(): void;
}

async function afterSnoozeChange(
  queryClient: QueryClient,
  specimenId: string,
  action: SnoozeAction,
): Promise<void> {
  await refresh(queryClient, [CARE_SNOOZES_PREFIX, qk.specimen(specimenId), SANCTUARY_PREFIX]);
  // Only watering's snooze reaches the model.
  if (action === "water" && (await recalibrate(await currentSession(), specimenId)))
    await refresh(queryClient, afterCalibrationKeys(specimenId));
}

export function useSnoozeCare() {
  const queryClient = useQueryClient();
  const userId = useAuth().user?.id;
  return useMutation<string, Error, SnoozeCareInput, SnoozeContext>({
    onMutate: async ({ specimenId, action, days }) => {
      const key = qk.careSnoozes(userId);
      await queryClient.cancelQueries({ queryKey: key });
      const before = queryClient.getQueryData<CareSnoozes>(key);
      const until = new Date(Date.now() + days * DAY_MS).toISOString();
      queryClient.setQueryData<CareSnoozes>(
        key,
        snoozesWith(before ?? new Map(), specimenId, action, until),
      );
      return {
        restore: () =>
          before
            ? queryClient.setQueryData(key, before)
            : queryClient.removeQueries({ queryKey: key }),
      };
    },
    mutationFn: async (input) => snoozeCare(await loadSupabaseClient(), input),
    onError: (_error, _input, context) => context?.restore(),
    onSuccess: async (_until, { specimenId, action }) => {
      const session = await currentSession();
      if (session)
        await markCareNotificationsRead(await loadSupabaseClient(), session.userId, specimenId, [
          action,
        ]).catch(() => undefined);
      void refresh(queryClient, [NOTIFICATIONS_PREFIX]);
      void afterSnoozeChange(queryClient, specimenId, action);
    },
  });
}

export function useUnsnoozeCare() {
  const queryClient = useQueryClient();
  return useMutation<void, Error, UnsnoozeCareInput>({
    mutationFn: async (input) => unsnoozeCare(await loadSupabaseClient(), input),
    onSettled: (_result, _error, { specimenId, action }) =>
      afterSnoozeChange(queryClient, specimenId, action),
  });
}
