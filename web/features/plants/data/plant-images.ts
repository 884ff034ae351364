import { qk } from "@core/data/query-keys";
import { STALE_TIME_MS } from "@core/data/stale-times";
import { loadSupabaseClient, type AppSupabaseClient } from "@core/data/supabase-client";
import { useQuery } from "@core/data/use-query";

export interface PlantImage {
  id: string;
  url: string;
  takenAt: string | null;
  caption: string | null;
}

export interface PlantImages {
  images: PlantImage[];
  count: number;
}

interface PlantImageRow {
  id: string;
  image_url: unknown;
  taken_at: unknown;
  caption: unknown;
}

const textOrNull = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);

/** A specimen's photos, the latest taken first. */
export async function fetchPlantImages(
  specimenId: string,
  client?: AppSupabaseClient,
): Promise<PlantImages> {
  const backend = client ?? (await loadSupabaseClient());
  const { data, error } = await backend
    .from("plant_images")
    .select("id, image_url, taken_at, caption")
    .eq("specimen_id", specimenId)
    .order("taken_at", { ascending: false });
  if (error) throw error;
  const images = ((data ?? []) as PlantImageRow[]).flatMap((row) => {
    const url = textOrNull(row.image_url);
    return url
      ? [{ id: row.id, url, takenAt: textOrNull(row.taken_at), caption: textOrNull(row.caption) }]
      : [];
  });
  return { images, count: images.length };
}

export function usePlantImages(specimenId: string | null | undefined) {
  return useQuery({
    queryKey: qk.plantImages(specimenId),
    queryFn: () => fetchPlantImages(specimenId as string),
    enabled: Boolean(specimenId),
    staleTime: STALE_TIME_MS.plantImages,
  });
}
