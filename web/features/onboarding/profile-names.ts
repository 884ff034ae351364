import { useEffect, useState } from "react";
import { loadSupabaseClient } from "@features/auth";

export interface ProfileNames {
  displayName: string | null;
  sanctuaryName: string | null;
}

const text = (value: unknown) => (typeof value === "string" && value.trim() ? value : null);

/** The names the profile already holds, or null while they load; a failed read counts as none. */
export function useProfileNames(userId: string): ProfileNames | null {
  const [names, setNames] = useState<{ userId: string; names: ProfileNames } | null>(null);

  useEffect(() => {
    let live = true;
    void (async () => {
      let found: ProfileNames = { displayName: null, sanctuaryName: null };
      try {
        const client = await loadSupabaseClient();
        const { data } = await client
          .from("profiles")
          .select("display_name, sanctuary_name")
          .eq("user_id", userId)
          .maybeSingle();
        const row = (data ?? {}) as Record<string, unknown>;
        found = { displayName: text(row.display_name), sanctuaryName: text(row.sanctuary_name) };
      } catch {
        // Nothing to prefill: the user types the names.
      }
      if (live) setNames({ userId, names: found });
    })();
    return () => {
      live = false;
    };
  }, [userId]);

  return names?.userId === userId ? names.names : null;
}
