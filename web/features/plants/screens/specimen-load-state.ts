import { isSpecimenId, isSpecimenNotFound } from "../data/specimen-read";

export type SpecimenLoadState = "loading" | "not-found" | "failed" | "ready";

/**
 * What the specimen's page shows. A text that cannot be an id is not found at once: asking the
 * backend about it would only turn a mistyped address into an error.
 */
export function specimenLoadState(
  id: string | null | undefined,
  query: { data?: unknown; error: unknown; isPending: boolean },
): SpecimenLoadState {
  if (!isSpecimenId(id)) return "not-found";
  if (query.data !== undefined) return "ready";
  if (query.error) return isSpecimenNotFound(query.error) ? "not-found" : "failed";
  return "loading";
}
