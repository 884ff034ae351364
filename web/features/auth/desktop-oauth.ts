import { DESKTOP_OAUTH_RETURN_URL } from "@core/config/settings";
import { loadDesktopBridge } from "@core/desktop/load-desktop-bridge";
import type { OAuthProvider } from "./oauth-signup-intent";
import { loadSupabaseClient } from "@core/data/supabase-client";

/**
 * Provider sign-in runs in the system browser, not in the webview: the browser returns to the
 * site's return page, which hands the code to the shell as a deep link.
 */
export async function startDesktopOAuth(provider: OAuthProvider): Promise<void> {
  const client = await loadSupabaseClient();
  const { data, error } = await client.auth.signInWithOAuth({
    provider,
    options: { redirectTo: DESKTOP_OAUTH_RETURN_URL, skipBrowserRedirect: true },
  });
  if (error) throw error;
  if (!data?.url) throw new Error("Supabase did not return an OAuth URL");
  const bridge = await loadDesktopBridge();
  await bridge.invoke("open_external", { url: data.url });
}
