import type { SupabaseClient } from "@supabase/supabase-js";
import { AUTH_STORAGE_KEY } from "@core/config/settings";
import { honourSignUpIntentOnSignIn } from "./oauth-signup-intent";
import { secureStorage } from "@core/data/secure-storage";
import { trackSignOutReason } from "./sign-out-reason";
import { singleFlight } from "./single-flight";

export type AppSupabaseClient = SupabaseClient;

/** Screens and hooks share session and user reads that are already on their way. */
export function shareSessionReads(client: AppSupabaseClient): void {
  const auth = client.auth;
  auth.getSession = singleFlight(auth.getSession.bind(auth));
  const getUser = auth.getUser.bind(auth);
  const sharedGetUser = singleFlight(() => getUser());
  // A read for a given token is that caller's own question: it is not shared.
  auth.getUser = (jwt?: string) => (jwt === undefined ? sharedGetUser() : getUser(jwt));
}

export interface ClientLoaderParts<C> {
  create(): Promise<C>;
  /** Runs once, right after creation, before any caller gets the client. */
  setUp(client: C): void;
}

export function createClientLoader<C>({ create, setUp }: ClientLoaderParts<C>): () => Promise<C> {
  let client: Promise<C> | null = null;
  return () => {
    client ??= create().then(
      (made) => {
        setUp(made);
        return made;
      },
      (failure: unknown) => {
        // A chunk that failed to arrive may arrive on the next try.
        client = null;
        throw failure;
      },
    );
    return client;
  };
}

/** The page's one backend client; screens never make their own. */
export const loadSupabaseClient = createClientLoader<AppSupabaseClient>({
  async create() {
    const { createBackendClient } = await import("@core/data/create-client");
    return createBackendClient();
  },
  setUp(client) {
    shareSessionReads(client);
    trackSignOutReason(client.auth);
    honourSignUpIntentOnSignIn(client);
    import("./app-activity").then(
      ({ initAppActivity }) => initAppActivity(client),
      // The heartbeat is a nicety; the page works without it.
      () => undefined,
    );
  },
});

export async function probeStoredSession(): Promise<"ok" | "none"> {
  return (await secureStorage.getItem(AUTH_STORAGE_KEY)) === null ? "none" : "ok";
}
