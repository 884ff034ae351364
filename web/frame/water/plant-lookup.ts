import { useEffect, useState } from "react";
import { loadSupabaseClient } from "@core/data/supabase-client";
import type { PlantLookup } from "./water-shortcut";

async function lookUpPlant(id: string): Promise<PlantLookup> {
  try {
    const client = await loadSupabaseClient();
    const { data, error } = await client
      .from("specimen_shadow_v5")
      .select("id")
      .eq("id", id)
      .maybeSingle();
    if (error) return "failed";
    return data ? "found" : "missing";
  } catch {
    return "failed";
  }
}

/** Whether the signed-in user still has the plant; nothing is asked before sign-in. */
export function usePlantLookup(id: string | undefined, signedIn: boolean): PlantLookup {
  const [result, setResult] = useState<{ id: string; lookup: PlantLookup } | null>(null);
  useEffect(() => {
    if (!id || !signedIn) return;
    let live = true;
    void lookUpPlant(id).then((lookup) => {
      if (live) setResult({ id, lookup });
    });
    return () => {
      live = false;
    };
  }, [id, signedIn]);
  return result && result.id === id ? result.lookup : "loading";
}
