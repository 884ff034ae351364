import {
  useQuery as useCacheQuery,
  type QueryKey,
  type UseQueryOptions,
  type UseQueryResult,
} from "@tanstack/react-query";
import { useIsOffline } from "./connectivity";
import type { OfflineError } from "./offline-error";
import { withOffline } from "./with-offline";

export { useMutation, useQueryClient } from "@tanstack/react-query";

/** The query hook every domain hook uses: an offline read with nothing cached fails visibly. */
export function useQuery<
  TQueryFnData = unknown,
  TError = Error,
  TData = TQueryFnData,
  TQueryKey extends QueryKey = QueryKey,
>(
  options: UseQueryOptions<TQueryFnData, TError, TData, TQueryKey>,
): UseQueryResult<TData, TError | OfflineError> {
  return withOffline(useCacheQuery(options), useIsOffline());
}
