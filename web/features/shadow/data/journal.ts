// What the journal reads: the latest page of the specimen's care log and its weather alerts.
import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { useAuth } from "@features/auth";
import {
  JOURNAL_ALERT_TYPES,
  JOURNAL_LIMIT,
  type JournalAlert,
  type JournalCareLog,
} from "../model/journal";

/**
 * Below the care-events prefix, so that every write that refreshes a specimen's care history
 * refreshes the journal too; its own last element keeps it apart from the paged entries.
 */
export const journalLogsKey = (specimenId: string | null | undefined) =>
  ["fh", "care-events", specimenId || "none", "journal"] as const;

export async function fetchJournalLogs(
  specimenId: string,
  client?: AppSupabaseClient,
): Promise<JournalCareLog[]> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("care_logs")
    .select("*")
    .eq("specimen_id", specimenId)
    .order("created_at", { ascending: false })
    .limit(JOURNAL_LIMIT);
  if (error) throw error;
  return (data ?? []) as JournalCareLog[];
}

export function useJournalLogs(specimenId: string | null | undefined) {
  return useQuery({
    queryKey: journalLogsKey(specimenId),
    queryFn: () => fetchJournalLogs(specimenId as string),
    enabled: Boolean(specimenId),
  });
}

export async function fetchSpecimenAlerts(
  userId: string,
  specimenId: string,
  client?: AppSupabaseClient,
): Promise<JournalAlert[]> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("notifications")
    .select("id, type, title, message, severity, created_at")
    .eq("user_id", userId)
    .eq("specimen_id", specimenId)
    .in("type", [...JOURNAL_ALERT_TYPES])
    .order("created_at", { ascending: false });
  if (error) throw error;
  return (data ?? []) as JournalAlert[];
}

export function useSpecimenAlerts(specimenId: string | null | undefined) {
  const { user } = useAuth();
  const userId = user?.id;
  return useQuery({
    queryKey: qk.specimenAlerts(specimenId),
    queryFn: () => fetchSpecimenAlerts(userId as string, specimenId as string),
    enabled: Boolean(userId && specimenId),
  });
}
