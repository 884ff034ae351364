import type { AppSupabaseClient } from "./supabase-client";

/** What must happen on the page's backend client before anyone uses it. */
export type ClientSetUp = (client: AppSupabaseClient) => void;

const setUps: ClientSetUp[] = [];

/**
 * Registers work that runs once on the page's client, right after it is made and before any
 * caller gets it: a listener registered there misses none of the client's events. The entry
 * registers before anything loads the client.
 */
export function onClientMade(setUp: ClientSetUp): void {
  setUps.push(setUp);
}

export function runClientSetUps(client: AppSupabaseClient): void {
  for (const setUp of setUps) setUp(client);
}
