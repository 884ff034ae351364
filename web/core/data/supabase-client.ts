import type { SupabaseClient } from "@supabase/supabase-js";
import { AUTH_STORAGE_KEY } from "../config/settings";
import { runClientSetUps } from "./client-set-ups";
import { secureStorage } from "./secure-storage";

export type AppSupabaseClient = SupabaseClient;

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

/**
 * The page's one backend client; screens never make their own, and only the data layer and
 * the features' operations call this.
 */
export const loadSupabaseClient = createClientLoader<AppSupabaseClient>({
  async create() {
    const { createBackendClient } = await import("./create-client");
    return createBackendClient();
  },
  setUp: runClientSetUps,
});

export async function probeStoredSession(): Promise<"ok" | "none"> {
  return (await secureStorage.getItem(AUTH_STORAGE_KEY)) === null ? "none" : "ok";
}
