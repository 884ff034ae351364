import { useAuth } from "@features/auth";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { qk } from "@core/data/query-keys";
import { useQuery } from "@core/data/use-query";

/** Whether any of the user's places is outdoors: rain can only water plants there. */
export function useHasOutdoorPlace() {
  const { user } = useAuth();
  return useQuery({
    queryKey: [...qk.locations(user?.id), "has-outdoor"],
    enabled: Boolean(user?.id),
    queryFn: async () => {
      const client = await loadSupabaseClient();
      const { data, error } = await client
        .from("user_locations")
        .select("id")
        .eq("type", "outdoor")
        .limit(1);
      if (error) throw error;
      return (data ?? []).length > 0;
    },
  });
}

/** Whether a soil-moisture sensor that reports by itself is bound to a plant. */
export function useHasBoundMoistureSensor() {
  const { user } = useAuth();
  return useQuery({
    queryKey: [...qk.sensors(user?.id), "bound-moisture"],
    enabled: Boolean(user?.id),
    queryFn: async () => {
      const client = await loadSupabaseClient();
      const { data, error } = await client
        .from("sensors")
        .select("id")
        .eq("metric", "soil_moisture")
        .or("provider.is.null,provider.neq.manual")
        .not("plant_id", "is", null)
        .is("deleted_at", null)
        .limit(1);
      if (error) throw error;
      return (data ?? []).length > 0;
    },
  });
}
