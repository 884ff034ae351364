import { useAuth } from "@features/auth";
import { selectPaged } from "@core/data/select-paged";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { docNumber, docText, parseShadowState } from "@features/plants";
import type { ShadowRow } from "../model/landscape";

export const sanctuaryShadowsKey = (userId: string | null | undefined) =>
  ["fh", "sanctuary-shadows", userId || "anon"] as const;

export async function selectSanctuaryShadows(
  userId: string,
  fallbackName: string,
  client?: AppSupabaseClient,
): Promise<ShadowRow[]> {
  const backend = client ?? (await loadSupabaseClient());
  const rows = await selectPaged<Record<string, unknown>>(
    (from, to) =>
      backend
        .from("specimen_shadow_v5")
        .select("id, display_name, scientific_name, shadow_state, vitality_score")
        .eq("user_id", userId)
        .is("archived_at", null)
        .order("id")
        .range(from, to),
    { maxRows: Infinity },
  );
  return rows.map((row) => ({
    id: String(row.id),
    name: docText(row.display_name) ?? docText(row.scientific_name) ?? fallbackName,
    shadowState: parseShadowState(row.shadow_state),
    vitalityScore: docNumber(row.vitality_score),
  }));
}

export function useSanctuaryShadows(fallbackName = "Specimen") {
  const { user } = useAuth();
  const userId = user?.id;
  return useQuery({
    queryKey: sanctuaryShadowsKey(userId),
    queryFn: () => selectSanctuaryShadows(userId as string, fallbackName),
    enabled: Boolean(userId),
    staleTime: STALE_TIME_MS.sanctuaryShadows,
  });
}
