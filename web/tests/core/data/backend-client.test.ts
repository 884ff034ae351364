import type { SupabaseClient } from "@supabase/supabase-js";
import { describe, expectTypeOf, it } from "vitest";
import type { BackendClient } from "@core/data/backend-client";

// Checked by the type checker (npm run typecheck): the page's real client
// must be usable wherever the data layer asks for a BackendClient.
describe("BackendClient", () => {
  it("is satisfied by the backend library's client", () => {
    expectTypeOf<SupabaseClient>().toExtend<BackendClient>();
  });
});
