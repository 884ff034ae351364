// Its own chunk: the client library loads only when a screen first needs the backend.
import { createClient, navigatorLock } from "@supabase/supabase-js";
import { SUPABASE_ANON_KEY, SUPABASE_URL } from "@core/config/settings";
import { browserHasWebLocks, supabaseClientOptions } from "./client-options";
import { secureStorage } from "./secure-storage";

export function createBackendClient() {
  return createClient(
    SUPABASE_URL,
    SUPABASE_ANON_KEY,
    supabaseClientOptions(secureStorage, navigatorLock, browserHasWebLocks()),
  );
}
