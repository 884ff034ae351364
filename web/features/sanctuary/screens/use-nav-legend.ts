import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { loadSupabaseClient } from "@core/data/supabase-client";
import { qk } from "@core/data/query-keys";
import { useQuery } from "@core/data/use-query";
import { profileQueryOptions, writeProfileColumns } from "@features/account";
import { useAuth } from "@features/auth";

/** Set once the guide has been dismissed on this device. */
export const NAV_LEGEND_SEEN_KEY = "fh.nav-legend.seen";

function seenHere(): boolean {
  try {
    return window.localStorage.getItem(NAV_LEGEND_SEEN_KEY) === "1";
  } catch {
    return false;
  }
}

function markSeenHere(): void {
  try {
    window.localStorage.setItem(NAV_LEGEND_SEEN_KEY, "1");
  } catch {
    // Storage refused (private mode, quota): the profile still remembers it.
  }
}

export interface NavLegend {
  shown: boolean;
  dismiss(): void;
}

/**
 * The one-time map of the app. It waits for the profile, so an account that has seen it on
 * another device never sees it flash here; that account's answer is kept on this device too.
 */
export function useNavLegend(): NavLegend {
  const { user } = useAuth();
  const userId = user?.id;
  const profile = useQuery(profileQueryOptions(userId)).data;
  const queryClient = useQueryClient();
  const [dismissed, setDismissed] = useState(seenHere);

  const seenOnProfile = profile?.navLegendSeen === true;
  useEffect(() => {
    if (seenOnProfile) markSeenHere();
  }, [seenOnProfile]);

  const dismiss = () => {
    markSeenHere();
    setDismissed(true);
    if (!userId) return;
    void (async () => {
      try {
        const client = await loadSupabaseClient();
        await writeProfileColumns(client, userId, { nav_legend_seen_at: new Date().toISOString() });
        await queryClient.invalidateQueries({ queryKey: qk.profile(userId) });
      } catch {
        // This device remembers it; the next dismissal elsewhere writes the profile again.
      }
    })();
  };

  return { shown: profile !== undefined && !seenOnProfile && !dismissed, dismiss };
}
