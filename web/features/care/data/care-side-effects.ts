// What follows a care write without being part of it: reminders it answers are marked read and
// the model is asked to re-run. Neither may turn the write into a failure.
import { postCalibrateSpecimen } from "@features/plants";
import type { SignedInSession } from "@core/data/current-session";
import type { AppSupabaseClient } from "@core/data/supabase-client";

export async function markCareNotificationsRead(
  client: AppSupabaseClient,
  userId: string,
  specimenId: string,
  types: readonly string[],
): Promise<void> {
  const { error } = await client
    .from("notifications")
    .update({ is_read: true })
    .eq("user_id", userId)
    .eq("specimen_id", specimenId)
    .eq("is_read", false)
    .in("type", [...types]);
  if (error) throw error;
}

/** True when the model re-ran, so the caller knows its views are worth refreshing. */
export async function recalibrate(
  session: SignedInSession | null,
  specimenId: string,
  calibrate: typeof postCalibrateSpecimen = postCalibrateSpecimen,
): Promise<boolean> {
  if (!session) return false;
  return calibrate(session.accessToken, specimenId, session.userId).then(
    () => true,
    () => false,
  );
}
