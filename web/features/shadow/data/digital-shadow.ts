import { qk } from "@core/data/query-keys";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import { parseShadowState } from "@features/plants";
import { docNumber, docText, type Doc } from "@features/plants";

export interface DigitalShadow {
  plantId: string;
  /** The parsed document; null when the model has written none or it cannot be read. */
  twinState: Doc | null;
  state: Doc | null;
  vitalityScore: number | null;
  vitalityScoreUpdatedAt: string | null;
}

function parsedOrNull(value: unknown): Doc | null {
  if (value === null || value === undefined) return null;
  if (typeof value === "string") {
    try {
      JSON.parse(value);
    } catch {
      return null;
    }
  }
  return parseShadowState(value);
}

export async function fetchDigitalShadow(
  id: string,
  client?: AppSupabaseClient,
): Promise<DigitalShadow> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("specimen_shadow_v5")
    .select("id, shadow_state, vitality_score, last_calibration")
    .eq("id", id)
    .single();
  if (error) throw error;
  const row = data as Record<string, unknown>;
  const state = parsedOrNull(row.shadow_state);
  return {
    plantId: id,
    twinState: state,
    state,
    vitalityScore: docNumber(row.vitality_score),
    vitalityScoreUpdatedAt: docText(row.last_calibration),
  };
}

export function useDigitalShadow(id: string | null | undefined) {
  return useQuery({
    queryKey: qk.digitalShadow(id),
    queryFn: () => fetchDigitalShadow(id as string),
    enabled: Boolean(id),
  });
}
