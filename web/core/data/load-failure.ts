import type { UseQueryResult } from "@tanstack/react-query";

type LoadState = Pick<
  UseQueryResult<unknown, unknown>,
  "data" | "isError" | "isFetching" | "errorUpdatedAt"
>;

/**
 * The query failed with nothing cached, or is being tried again after that.
 * The cache resets such a query to pending while it retries; counting the
 * retry as part of the failure keeps the error panel, and its "Trying again…",
 * on screen instead of swapping to a loading state and back.
 */
export function isLoadFailure(query: LoadState): boolean {
  if (query.data !== undefined) return false;
  return query.isError || (query.isFetching && query.errorUpdatedAt > 0);
}
