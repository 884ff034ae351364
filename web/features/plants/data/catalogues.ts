import { qk } from "@core/data/query-keys";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";
import type { PotSize, SoilType } from "../model/catalogue";

export type { PotSize, SoilType };
import { num } from "../model/coerce";

interface PotSizeRow {
  id: string;
  volume_liters: unknown;
  diameter_min_cm: unknown;
  diameter_max_cm: unknown;
}

interface SoilTypeRow {
  id: string;
  name: unknown;
  description: unknown;
}

export async function fetchPotSizes(client?: AppSupabaseClient): Promise<PotSize[]> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("pot_sizes")
    .select("id, volume_liters, diameter_min_cm, diameter_max_cm")
    .order("volume_liters", { ascending: true });
  if (error) throw error;
  return ((data ?? []) as PotSizeRow[]).map((row) => ({
    id: row.id,
    volumeL: num(row.volume_liters),
    diameterMinCm: num(row.diameter_min_cm),
    diameterMaxCm: num(row.diameter_max_cm),
  }));
}

export async function fetchSoilTypes(client?: AppSupabaseClient): Promise<SoilType[]> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("soil_types")
    .select("id, name, description")
    .order("name", { ascending: true });
  if (error) throw error;
  return ((data ?? []) as SoilTypeRow[]).map((row) => ({
    id: row.id,
    name: typeof row.name === "string" ? row.name : "",
    description: typeof row.description === "string" ? row.description : null,
  }));
}

export function usePotSizes() {
  return useQuery({
    queryKey: qk.potSizes(),
    queryFn: () => fetchPotSizes(),
    staleTime: STALE_TIME_MS.potSizes,
  });
}

export function useSoilTypes() {
  return useQuery({
    queryKey: qk.soilTypes(),
    queryFn: () => fetchSoilTypes(),
    staleTime: STALE_TIME_MS.soilTypes,
  });
}
