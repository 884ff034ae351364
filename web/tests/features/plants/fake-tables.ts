// A stand-in for the backend client's table, storage and session calls: it records every query
// as one entry (table, operation, filters) and answers as the test scripts it.
import type { AppSupabaseClient } from "@core/data/supabase-client";

export interface RecordedQuery {
  table: string;
  operation: "select" | "insert" | "update" | "delete";
  columns: string | null;
  values: unknown;
  filters: unknown[][];
  single: boolean;
}

export interface Answer {
  data?: unknown;
  error?: unknown;
}

export interface RecordedStorageCall {
  bucket: string;
  method: string;
  args: unknown[];
}

export interface FakeTablesOptions {
  answer?: (query: RecordedQuery) => Answer;
  storage?: (call: RecordedStorageCall) => unknown;
  accessToken?: string | null;
}

export function fakeTables(options: FakeTablesOptions = {}) {
  const queries: RecordedQuery[] = [];
  const storageCalls: RecordedStorageCall[] = [];

  function builder(table: string) {
    const query: RecordedQuery = {
      table,
      operation: "select",
      columns: null,
      values: null,
      filters: [],
      single: false,
    };
    const settle = () => {
      queries.push(query);
      const { data = null, error = null } = options.answer?.(query) ?? {};
      return Promise.resolve({ data, error });
    };
    const chain: Record<string, unknown> = {
      select(columns: string) {
        if (query.operation === "select") query.columns = columns;
        else query.filters.push(["select", columns]);
        return chain;
      },
      insert(values: unknown) {
        query.operation = "insert";
        query.values = values;
        return chain;
      },
      update(values: unknown) {
        query.operation = "update";
        query.values = values;
        return chain;
      },
      delete() {
        query.operation = "delete";
        return chain;
      },
      maybeSingle() {
        query.single = true;
        return settle();
      },
      single() {
        query.single = true;
        return settle();
      },
      then(resolve: (value: unknown) => unknown, reject: (failure: unknown) => unknown) {
        return settle().then(resolve, reject);
      },
    };
    for (const filter of ["eq", "is", "not", "in", "gte", "order", "limit", "range"])
      chain[filter] = (...args: unknown[]) => {
        query.filters.push([filter, ...args]);
        return chain;
      };
    return chain;
  }

  const storageMethod =
    (bucket: string, method: string) =>
    (...args: unknown[]) => {
      const call = { bucket, method, args };
      storageCalls.push(call);
      return options.storage?.(call) ?? Promise.resolve({ data: null, error: null });
    };

  const client = {
    from: builder,
    storage: {
      from: (bucket: string) => ({
        upload: storageMethod(bucket, "upload"),
        list: storageMethod(bucket, "list"),
        remove: storageMethod(bucket, "remove"),
        getPublicUrl: (path: string) => {
          storageCalls.push({ bucket, method: "getPublicUrl", args: [path] });
          return (
            (options.storage?.({ bucket, method: "getPublicUrl", args: [path] }) as unknown) ?? {
              data: { publicUrl: `https://files.test/storage/v1/object/public/${bucket}/${path}` },
            }
          );
        },
      }),
    },
    auth: {
      getSession: () =>
        Promise.resolve({
          data: {
            session:
              options.accessToken === null
                ? null
                : { access_token: options.accessToken ?? "token-1", user: { id: "u1" } },
          },
        }),
    },
  };
  return { client: client as unknown as AppSupabaseClient, queries, storageCalls };
}

/** The query as one line: table, operation and filters, for compact expectations. */
export const shape = (query: RecordedQuery | undefined) =>
  query ? [query.table, query.operation, ...query.filters.map((filter) => filter[0])] : [];
