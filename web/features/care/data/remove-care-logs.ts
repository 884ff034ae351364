// Removing care logs, checked by the rows actually removed: the backend's row rules can match
// nothing without saying so.
import { currentSession } from "@core/data/current-session";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { afterCalibrationKeys, afterCareLogKeys, refresh } from "./care-cache-keys";
import { recalibrate } from "./care-side-effects";

/** Why removal fell short, in the words the log keeps. */
export function removalShortfall(logId: string, removed: number, asked: number): string | null {
  if (removed === 0) return `care log ${logId} was not removed (no row matched under RLS)`;
  if (removed < asked) return `care log ${logId}: removed ${removed} of ${asked} rows`;
  return null;
}

export async function deleteCareLogs(
  client: AppSupabaseClient,
  logId: string,
  companionLogIds: readonly string[] = [],
): Promise<void> {
  const ids = [logId, ...companionLogIds];
  const { data, error } = await client.from("care_logs").delete().in("id", ids).select("id");
  if (error) throw error;
  const shortfall = removalShortfall(logId, (data ?? []).length, ids.length);
  if (shortfall) throw new Error(shortfall);
}

export interface UndoCareLogInput {
  logId: string;
  plantId: string;
  companionLogIds?: readonly string[];
}

export function useUndoCareLog() {
  const queryClient = useQueryClient();
  return useMutation<void, Error, UndoCareLogInput>({
    mutationFn: async ({ logId, companionLogIds }) =>
      deleteCareLogs(await loadSupabaseClient(), logId, companionLogIds),
    onSuccess: async (_result, { plantId }) => {
      // Every removal changes what the model saw, rotations and mistings included.
      if (await recalibrate(await currentSession(), plantId))
        await refresh(queryClient, afterCalibrationKeys(plantId));
    },
    onSettled: (_result, _error, { plantId }) => refresh(queryClient, afterCareLogKeys(plantId)),
  });
}
